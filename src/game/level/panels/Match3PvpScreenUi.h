#pragma once

#include <string>

#include "game/level/panels/LevelScreenUi.h"

namespace tallowby::game {

class LevelOpponentPanel;

/// The interface of an opponent level: the opponent's name stands where the goals would be, since the sea battle is
/// the goal.
class Match3PvpScreenUi final : public LevelScreenUi {
public:
    /// How much smaller the bars are drawn on a portrait screen of that size in pixels: from 0.9 at 16:9 to 1 at
    /// 2.37:1 and taller.
    static float GetBarsScale(Vec2 screenSize);

    /// Leaves the bars waiting off screen.
    void Init(const LibPtr<IM3LevelLibItem>& level, bool debugMode, std::string opponentName);
    void Dispose() override;

    void Bind(Fields& fields) override;

private:
    Ref<LevelOpponentPanel> _levelOpponentPanel;
};

} // namespace tallowby::game
