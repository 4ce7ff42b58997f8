#pragma once

#include <string>
#include <vector>

#include "game/data/library/Drop.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// The quests of one location.
struct QuestChapterLibItem : library::BaseLibItem {
    std::vector<int> quest; ///< Must follow the order of the quest library.
    int location = 0;
    int priority = 0; ///< The chapter's place, counted from 1.
    std::string description;
    std::string petName;
    std::string petDescription;
    DropBlocks drop;

    const game::Drop& Drop() const { return drop.Get(); }
    LibPtr<LocationLibItem> Location() const;
    /// The chapter's quests, up to the first id that is unknown or out of the quest library's order.
    std::vector<LibPtr<QuestLibItem>> Quest() const;

    void PostLoad() override { drop.Get(); }
    void Map(JsonMapper& json);
};

class QuestChapterLibrary final : public library::BaseItemListLibrary<QuestChapterLibrary, QuestChapterLibItem> {
public:
    QuestChapterLibrary() : BaseItemListLibrary("questChapter") {}

    /// By priority.
    const Items& EnumerateOrderedItems() const { return _orderedItems; }
    /// Counted from 1; null outside the list.
    Item GetItemByOrder(int order) const;
    /// Throws when the location has no chapter, or when any location has two.
    Item GetItemByLocationId(int locationId) const;
    /// Throws when no chapter holds the quest.
    Item GetItemByQuest(const QuestLibItem& quest) const;

private:
    void OnLoaded() override;
    void OnClear() override;
    bool SupportsValidation() const override { return true; }
    bool TestItemIsValid(const QuestChapterLibItem& chapter, const library::BaseLibrariesData&) const override;

    Items _orderedItems;
    mutable std::unordered_map<int, Item> _itemsByLocationId;
};

} // namespace tallowby::game
