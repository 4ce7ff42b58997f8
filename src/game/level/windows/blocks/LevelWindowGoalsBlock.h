#pragma once

#include <span>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace tallowby::match3 {
class Goal;
}

namespace tallowby::platform {
class HorizontalLayout;
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// A goal's icon, with its count before a round or a mark after it.
class LevelWindowGoalItem final : public Component {
public:
    void LoadCount(int mechId, int subId, int count);
    void LoadMark(int mechId, int subId, bool isComplete);

    void Bind(Fields& fields) override;

private:
    void Load(int mechId, int subId, bool hasMark);

    Ref<Image> _icon;
    Ref<Text> _count;
    Ref<Image> _markIcon;
    std::shared_ptr<Sprite> _completeMarkSprite;
    std::shared_ptr<Sprite> _failedMarkSprite;
};

/// A level's goals in a row, as many as its template has items for.
class LevelWindowGoalsBlock final : public Component {
public:
    /// Shows what the level asks for once its file has been read, and nothing until then.
    Task<> Load(LibPtr<LevelLibItem> levelLibItem, CancellationToken token);
    /// Shows which goals of a round were met.
    void LoadResults(std::span<const match3::Goal> goals);

    void Bind(Fields& fields) override;

private:
    /// Shows the items for that many goals, hides the others, and returns the former.
    std::vector<Ref<LevelWindowGoalItem>> ShowItems(size_t goalCount);

    Ref<HorizontalLayout> _goalItemsContainer;
};

} // namespace tallowby::game
