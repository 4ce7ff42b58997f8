#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/app/screens/ScreenParams.h"
#include "game/level/screens/BaseMatch3Screen.h"
#include "game/level/screens/IMoviePlayer.h"
#include "game/level/screens/LevelAudioBundle.h"
#include "platform/tween/Tween.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::platform {
class Camera;
}

namespace tallowby::game {

class Match3TimeScreenUi;

/// The screen of time levels: a board against the clock under the level's movie, which plays the round's ending.
/// Such a level costs no life and gives no drop; leaving it early skips it.
class Match3TimeScreen final : public BaseMatch3Screen {
public:
    /// How long the movie may take over its ending, and how long the victory is shown, in seconds.
    static constexpr float MOVIE_ENDING_LIMIT = 15;
    static constexpr float VICTORY_DURATION = 5.5f;

    /// Makes the movie of one visit: with the level, the time levels' art and the movie camera.
    using MoviePlayerMaker = std::function<std::shared_ptr<IMoviePlayer>(
        LibPtr<LevelTimeLibItem>, std::shared_ptr<assets::IAssetFactory>, Ref<Camera>)>;

    /// Without a maker, the levels are played without their movie.
    explicit Match3TimeScreen(MoviePlayerMaker makeMoviePlayer = {});

    void OnEscapeButtonClick() override;
    /// Keeps a victory that waits for the board to settle.
    void SettleBeforeQuit() override;

private:
    Task<> PerformInitAsync2(CancellationToken token) override;
    void PerformLoadScreenParams(const ScreenParams& params) override;
    Task<> PerformLoadBg(CancellationToken token) override;
    Task<> PerformLoadLevel(CancellationToken token) override;
    void PerformLoadUi() override;
    Task<> PerformLoadSceneObjectsVisibility(CancellationToken token) override;
    void PerformLoadBoardCameras() override;
    Task<> PerformExtraLoad(CancellationToken token) override;
    void PerformBeginWork() override;
    void PerformLevelRoundFinished(match3::FinishReason reason) override;
    void PerformEndWork2() override;
    void PerformExtraUnload() override;
    void PerformUnloadUi() override;
    void PerformDispose() override;

    /// Lets the movie play its ending, or cuts it short after `MOVIE_ENDING_LIMIT`.
    void PlayMovieEnding(bool isWin);
    void OnPreVictoryShowDone() { PlayMovieEnding(true); }
    void OnMovieDone();
    void OnFailOverlayDone();
    /// The exit button, the back key, or a quit: the level counts as skipped, unless its victory is decided.
    void SwitchOutFromScreenByUser();
    /// The goals are complete, whether or not the round has reported it yet.
    static bool IsVictoryDecided();
    /// The progress and the event of a win.
    void ApplyWin() const;
    void SwitchOutFromScreen();
    void StopWaiting();

    MoviePlayerMaker _makeMoviePlayer;
    std::shared_ptr<IMoviePlayer> _movieController;
    Ref<Match3TimeScreenUi> _ui;
    std::shared_ptr<assets::IAssetFactory> _m3TimeFactory;
    TweenHandle _movieDoneTween;
    TweenHandle _switchOutTween;
    Subscription _movieDone;
    std::optional<match3::FinishReason> _finishReason;
    LevelAudioBundle _audio;
    Match3TimeScreenParamsForLoad _params;
    bool _exitAllowed = false;
    bool _isMovieCameraAdded = false;
};

} // namespace tallowby::game
