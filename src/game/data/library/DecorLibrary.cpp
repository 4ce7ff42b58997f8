/*
 * Maps the upgradable objects of the locations and finds them by location or by scene path. The
 * path lookup goes through an index built on first use and dropped by OnClear, so it never
 * outlives the items it was built from.
 */
#include "game/data/library/DecorLibrary.h"

#include <fmt/format.h>

#include "game/data/common/Text.h"
#include "game/data/library/LocationLibrary.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

LibPtr<LocationLibItem> DecorLibItem::Location() const {
    return LocationLibrary::Instance().GetItem(location);
}

void DecorLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("location", location)("grades", grades)("isPet", isPet)("scenePath", scenePath);
}

DecorLibrary::Item DecorLibrary::GetItemByScenePath(std::string_view path) const {
    if (!_itemsByScenePath) {
        std::unordered_map<std::string, Item> index;
        // Decors with no path are left out, so several may lack one. Paths that differ only in
        // case, such as "Yard/Well" and "yard/well", count as the same and throw.
        for (const Item& decor : EnumerateItems())
            if (!decor->scenePath.empty() && !index.emplace(ToLower(decor->scenePath), decor).second)
                throw std::runtime_error(fmt::format("Two decors have the scene path '{}'", decor->scenePath));
        // Stored only once complete: after a throw there is still no index, and the next call
        // builds and checks again.
        _itemsByScenePath = std::move(index);
    }
    const auto found = _itemsByScenePath->find(ToLower(path));
    return found == _itemsByScenePath->end() ? nullptr : found->second;
}

DecorLibrary::Items DecorLibrary::GetItemsByLocationId(int locationId) const {
    return SelectItems([&](const DecorLibItem& decor) { return decor.location == locationId; });
}

} // namespace tallowby::game
