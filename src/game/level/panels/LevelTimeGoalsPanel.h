#pragma once

#include "game/data/library/LibraryFwd.h"
#include "game/level/panels/LevelPanel.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// A time level's goal: its movie's icon, and the progress as a text and a bar.
class LevelTimeGoalsPanel final : public LevelPanel<LevelTimeGoalsPanel> {
public:
    /// In canvas units.
    static constexpr float PROGRESS_FILLER_MAX_WIDTH = 369;

    void Init(LibPtr<LevelTimeLibItem> level);
    void Dispose();

    void ChangeGoalProgress(int currentCount, int totalCount);
    /// The tip of the bar, in the interface's world space.
    Vec3 GetGoalProgressGlobalPoint() const { return _progressFillerRightEdge->Position(); }
    Node& GoalIcon() const;

    void Bind(Fields& fields) override;

private:
    Task<> LoadIcon(LibPtr<LevelTimeLibItem> level, CancellationToken token);

    Ref<Node> _progressFiller;
    Ref<Node> _progressFillerRightEdge;
    Ref<Text> _progressText;
    Ref<Image> _goalIcon;
    CancellationSource _iconLoad;
};

} // namespace tallowby::game
