#pragma once

#include "game/app/screens/ScreenParams.h"
#include "game/level/screens/BaseMatch3Screen.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Node;
}

namespace tallowby::game {

class LevelScreenUi;

/// What the screens of the main levels, which are played in turns, have in common: the backdrop, the board's slide
/// into place, the music switch, the back key, and the reward for a win.
class BaseTurnsScreen : public BaseMatch3Screen {
public:
    /// The level's and its hardness's drops with their currencies multiplied, and the coins of magic time on top.
    static Drop GetVictoryDrop(const LevelLibItem& level, int magicTimeCoins);

    void OnEscapeButtonClick() override;
    /// Keeps a win whose end-of-level phase is still playing, with the coins that a skip to its end would pay.
    void SettleBeforeQuit() override;

protected:
    using BaseMatch3Screen::BaseMatch3Screen;

    /// For `PerformLoadScreenParams`.
    void LoadParams(const Match3ScreenParamsForLoad& params);
    const Match3ScreenParamsForLoad& Params() const { return _params; }

    virtual void PlayLevelMusic() = 0;
    /// The bars have begun to slide in.
    virtual void OnEntryStarted() {}
    /// A defeat or a quit. Takes the life, ends the player's round and offers another try.
    virtual void OnLevelLost() = 0;

    /// Puts the board one view's width to the right.
    static void PrepareBoardToAppearFx();
    /// With its sound and the music. Once the board is in place, the player may play.
    void SlideBoardIn(float delay);
    /// In place of the delayed call before it, if any. The end of work cancels it.
    void SetDelayedCall(const Tween& call);
    static void SwitchOutFromScreen();

    Task<> PerformLoadBg(CancellationToken token) override;
    void PerformBeginWork() override;
    void PerformEndWork2() override;
    void PerformUnloadUi() override;

    /// `PerformLoadUi` sets it before it initialises the interface.
    Ref<LevelScreenUi> _ui;

private:
    Task<> PerformLoadLevel(CancellationToken token) final;
    void PerformBeginDisplaying() final { PrepareBoardToAppearFx(); }
    void PerformLevelRoundFinished(match3::FinishReason reason) final;

    void BeginWorkAfterDelay();
    void OnLevelWon();
    /// Once a round: the progress, the drop and the event of a win.
    void ApplyWin(const Drop& drop);

    Match3ScreenParamsForLoad _params;
    Ref<Node> _backdropLife;
    TweenHandle _delayedCall;
    TweenHandle _boardTween;
    Subscription _musicChanges;
    bool _isWinApplied = false;
};

} // namespace tallowby::game
