#pragma once

#include "game/level/screens/BaseTurnsScreen.h"
#include "game/level/screens/LevelAudioBundle.h"
#include "platform/core/Math.h"

namespace tallowby::game {

/// The screen of opponent levels, whose goal is the sea battle at the top of the board. A lost level is offered again
/// against the same opponent, and played again by loading the screen anew.
class Match3PvpScreen final : public BaseTurnsScreen {
public:
    Match3PvpScreen();

    /// Below 1, the board is drawn larger: from 0.97 at 16:9 to 1 at 2.37:1 and taller.
    static float GetBoardScaleCoef(Vec2 screenSize);

private:
    void PerformLoadScreenParams(const ScreenParams& params) override;
    void PerformLoadUi() override;
    void PerformLoadBoardCameras() override;
    Task<> PerformExtraLoad(CancellationToken token) override;
    void PerformEndWork2() override;
    void PerformExtraUnload() override;
    void PlayLevelMusic() override;
    void OnEntryStarted() override;
    void OnLevelLost() override;

    /// The sea takes the place of the level's backdrop until the end of work.
    void SetBg();
    void RemoveBg();

    AvatarNicknameManager::PairData _opponent;
    LevelAudioBundle _audio;
    Ref<Node> _bg;
};

} // namespace tallowby::game
