#pragma once

#include "game/level/panels/LevelScreenUi.h"

namespace tallowby::game {

class LevelGoalsPanel;

/// The interface of the usual level.
class Match3ScreenUi final : public LevelScreenUi {
public:
    /// Leaves the bars waiting off screen.
    void Init(const LibPtr<IM3LevelLibItem>& level, bool debugMode);
    void Dispose() override;

    void Bind(Fields& fields) override;

private:
    Ref<LevelGoalsPanel> _goalsPanel;
};

} // namespace tallowby::game
