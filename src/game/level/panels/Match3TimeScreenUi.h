#pragma once

#include <functional>

#include "game/data/library/LibraryFwd.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

class GameButton;
class LevelTimeAlertOverlay;
class LevelTimeFailOverlay;
class LevelTimeGoalsPanel;
class LevelTimePreVictoryOverlay;
class LevelTimeTimerPanel;
class VictoryLevelOverlay;

/// The interface of a time level: the movie's strip at the top, the timer and the goal's progress, the exit button,
/// and the overlays of the round's end.
class Match3TimeScreenUi final : public Component {
public:
    /// The overlays start hidden.
    void Init(const LibPtr<LevelTimeLibItem>& level);
    /// Destroys the interface too. Safe after an `Init` that failed half-way.
    void Dispose();

    /// The prize flies out of the goal panel and waits for a tap.
    void ShowPreVictoryOverlay(std::function<void()> onDone);
    void ShowFailOverlay(std::function<void()> onDone);
    void ShowVictoryOverlay();
    void HideVictoryOverlay();
    void HideAlertOverlay();
    void StopTimer(bool setToZero);

    void Bind(Fields& fields) override;

    Ref<GameButton> exitButton;
    /// Where the movie is shown.
    Ref<Node> movieArea;
    /// Marks where the board goes.
    Ref<Node> boardArea;
    /// Holds the board area; it is moved down by as much as the movie's strip takes.
    Ref<Node> boardContainer;

private:
    LibPtr<LevelTimeLibItem> _level;
    Ref<LevelTimeTimerPanel> _timerPanel;
    Ref<LevelTimeGoalsPanel> _goalsPanel;
    Ref<VictoryLevelOverlay> _victoryOverlay;
    Ref<LevelTimePreVictoryOverlay> _preVictoryOverlay;
    Ref<LevelTimeFailOverlay> _failOverlay;
    Ref<LevelTimeAlertOverlay> _alertOverlay;
};

} // namespace tallowby::game
