#pragma once

#include "game/level/panels/LevelPanel.h"
#include "game/level/panels/SlidingPanel.h"

namespace tallowby::game {

class GameButton;

/// The button that opens the level's settings.
class LevelSettingsPanel final : public LevelPanel<LevelSettingsPanel, SlidingPanel> {
public:
    void Init();
    void BeginWork();
    void EndWork();
    void Dispose();

    void Bind(Fields& fields) override;

    Ref<GameButton> button;
};

} // namespace tallowby::game
