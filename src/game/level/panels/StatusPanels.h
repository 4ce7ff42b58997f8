#pragma once

#include <string>

#include "game/app/pirate/PiratePortraitAnimator.h"
#include "game/level/panels/LevelPanel.h"
#include "game/level/panels/SlidingPanel.h"

namespace tallowby::platform {
class RawImage;
class Text;
} // namespace tallowby::platform

// The top bar, and the simple panels in it.

namespace tallowby::game {

class LevelStatusPanel final : public LevelPanel<LevelStatusPanel, SlidingPanel> {
public:
    void Init();
    void BeginWork() { SlideIn(); }
    void Dispose();
};

class LevelTurnsPanel final : public LevelPanel<LevelTurnsPanel> {
public:
    void Init() { Publish(); }
    void Dispose() { Withdraw(); }

    void SetTurnCount(int count);
    /// Where the number is, in the interface's world space.
    Vec3 TurnsGlobalPoint() const;

    void Bind(Fields& fields) override;

private:
    Ref<Text> _turnsCount;
};

class LevelPiratePanel final : public LevelPanel<LevelPiratePanel> {
public:
    void Init();
    void Dispose();

    void PlayPirateEmotion(PirateEmotion emotion);

    void Bind(Fields& fields) override;

private:
    Ref<RawImage> _pirateAvatarImage;
};

/// Stands where other levels have their goals.
class LevelOpponentPanel final : public LevelPanel<LevelOpponentPanel> {
public:
    void Init(std::string opponentName);
    void Hide() { GetNode().SetActive(false); }
    void Dispose() { Withdraw(); }

    void Bind(Fields& fields) override;

private:
    Ref<Text> _name;
};

} // namespace tallowby::game
