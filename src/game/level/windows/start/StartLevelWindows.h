#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

class LevelWindowGoalsBlock;
class LevelWindowRewardFlag;
class LevelWindowStartBoostsBlock;
class StartLevelHeader;

/// What precedes a main level without an opponent: its goals, the choice of boosters, and the play button.
class StartNonPvpLevelWindow : public WindowWith<StartNonPvpLevelParams> {
public:
    void Load(StartNonPvpLevelParams params) override;
    void Bind(Fields& fields) override;

protected:
    void PerformBeginWork() override;
    void PerformEndWork() override;

private:
    void OnPlayButtonClick();
    Action Reopener() const;

    Ref<GameButton> _playButton;
    Ref<LevelWindowGoalsBlock> _goalsBlock;
    Ref<LevelWindowStartBoostsBlock> _boostsBlock;
    StartNonPvpLevelParams _params{};
};

/// For a usual level. Opening it may start a tutorial step.
class StartLevelWindow final : public StartNonPvpLevelWindow {
public:
    /// Empty unless one is open.
    static Ref<StartLevelWindow> CurrentInstance() { return _currentInstance; }

    void Load(StartNonPvpLevelParams params) override;
    void Bind(Fields& fields) override;

    /// The area that the tutorial highlights.
    Ref<Node> boostsBlockTutorialRect;

private:
    void PerformBeginWork() override;
    void PerformEndWork() override;

    static inline Ref<StartLevelWindow> _currentInstance;
};

/// For a hard or super-hard level; loading any other throws.
class StartHardLevelWindow final : public StartNonPvpLevelWindow {
public:
    void Load(StartNonPvpLevelParams params) override;
    void Bind(Fields& fields) override;

private:
    Ref<StartLevelHeader> _header;
    Ref<LevelWindowRewardFlag> _flag;
    std::vector<Ref<Image>> _skulls;
};

} // namespace tallowby::game
