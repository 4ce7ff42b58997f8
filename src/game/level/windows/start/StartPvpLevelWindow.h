#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

class LevelWindowOpponentBlock;
class LevelWindowRewardFlag;
class LevelWindowStartBoostsBlock;
class StartLevelHeader;
class TextButton;

/// Precedes an opponent level, and in restart mode follows a lost one. `onCancel` runs when the player closes it
/// without playing; a trip for lives or boosters comes back to the same opponent.
class StartPvpLevelWindow final : public WindowWith<StartPvpLevelParams> {
public:
    void Load(StartPvpLevelParams params) override;
    void Bind(Fields& fields) override;

private:
    bool CloseByHiderClickEnabled() const override { return !_params.restartMode; }

    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onCancel); }

    void OnPlayButtonClick();
    Action Reopener() const;
    void CloseWithoutCancel();

    Ref<StartLevelHeader> _header;
    Ref<TextButton> _playButton;
    Ref<LevelWindowOpponentBlock> _opponentBlock;
    Ref<LevelWindowStartBoostsBlock> _boostsBlock;
    Ref<LevelWindowRewardFlag> _flag;
    StartPvpLevelParams _params{};
};

} // namespace tallowby::game
