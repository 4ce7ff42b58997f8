#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/data/library/LibraryFwd.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// An object of a location that the player upgrades.
struct DecorLibItem : library::BaseLibItem {
    int location = 0;
    int grades = 0; ///< Grades run from 1 to this.
    bool isPet = false;
    std::string scenePath; ///< Where the decor's object is in the location's scene.

    LibPtr<LocationLibItem> Location() const;

    void Map(JsonMapper& json);
};

class DecorLibrary final : public library::BaseItemListLibrary<DecorLibrary, DecorLibItem> {
public:
    DecorLibrary() : BaseItemListLibrary("decor") {}

    /// Ignores letter case; null when there is none. Throws when two decors share a path.
    Item GetItemByScenePath(std::string_view path) const;
    Items GetItemsByLocationId(int locationId) const;

private:
    void OnClear() override { _itemsByScenePath.reset(); }

    mutable std::optional<std::unordered_map<std::string, Item>> _itemsByScenePath;
};

} // namespace tallowby::game
