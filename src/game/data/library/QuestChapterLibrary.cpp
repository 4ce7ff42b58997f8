/*
 * Links chapters to their location and quests and finds them by place, location or quest. Loading
 * makes a copy of the items sorted by priority, while the index by location is built at the first
 * lookup. Clearing drops both, so neither outlives the data it came from.
 */
#include "game/data/library/QuestChapterLibrary.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "services/logging/Debug.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

LibPtr<LocationLibItem> QuestChapterLibItem::Location() const {
    return LocationLibrary::Instance().GetItem(location);
}

// Walks the quest library once, with `found.size()` as the position of the next wanted id. With
// the library in the order 3, 4, 5 and `quest` holding 3, 5, 4, it finds 3, then 5, and ends
// before it can meet 4 again. The size test guards the index once all ids are found.
std::vector<LibPtr<QuestLibItem>> QuestChapterLibItem::Quest() const {
    std::vector<LibPtr<QuestLibItem>> found;
    for (const auto& item : QuestLibrary::Instance().EnumerateItems())
        if (found.size() < quest.size() && item->id == quest[found.size()])
            found.push_back(item);
    return found;
}

void QuestChapterLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("quest", quest)("location", location)("priority", priority)("description", description);
    json("petName", petName)("petDescription", petDescription)("drop", drop.blocks);
}

// Goes by position in the sorted list and not by the priority value: with priorities 1 and 3,
// order 2 gives the chapter with priority 3.
QuestChapterLibrary::Item QuestChapterLibrary::GetItemByOrder(int order) const {
    return order >= 1 && order <= std::ssize(_orderedItems) ? _orderedItems[order - 1] : nullptr;
}

QuestChapterLibrary::Item QuestChapterLibrary::GetItemByLocationId(int locationId) const {
    // An empty index means that it is not built yet.
    if (_itemsByLocationId.empty()) {
        std::unordered_map<int, Item> index;
        for (const Item& chapter : EnumerateItems())
            if (!index.emplace(chapter->location, chapter).second)
                throw std::runtime_error(fmt::format("Two chapters have the location id {}", chapter->location));
        // Stored only when complete. If a duplicate throws above, the member stays empty and the
        // next call checks again.
        _itemsByLocationId = std::move(index);
    }
    const auto found = _itemsByLocationId.find(locationId);
    if (found == _itemsByLocationId.end())
        throw std::runtime_error(fmt::format("No chapter associated with location id {}", locationId));
    return found->second;
}

// Relies on `Quest()`, so an id that is cut off there does not count as held. Chapters are tried
// by priority and the first match wins.
QuestChapterLibrary::Item QuestChapterLibrary::GetItemByQuest(const QuestLibItem& quest) const {
    for (const Item& chapter : _orderedItems)
        if (std::ranges::any_of(chapter->Quest(), [&](const auto& held) { return held->id == quest.id; }))
            return chapter;
    throw std::runtime_error(fmt::format("No chapter associated with quest id {}", quest.id));
}

void QuestChapterLibrary::OnLoaded() {
    _orderedItems = EnumerateItems();
    // Stable, so chapters of equal priority keep their library order.
    std::ranges::stable_sort(_orderedItems, {}, &QuestChapterLibItem::priority);
}

void QuestChapterLibrary::OnClear() {
    _orderedItems.clear();
    _itemsByLocationId.clear();
}

bool QuestChapterLibrary::TestItemIsValid(const QuestChapterLibItem& chapter, const library::BaseLibrariesData&) const {
    std::string_view fault;
    // Reports one fault per chapter, the first that applies. The id 0 stands for a missing
    // reference.
    if (chapter.location == 0)
        fault = "location is null";
    else if (std::ranges::count(chapter.quest, 0) > 0)
        fault = "there is a null entry in quests collection";
    else
        return true;
    Debug::LogError("Quest chapter id {} - {}", chapter.id, fault);
    return false;
}

} // namespace tallowby::game
