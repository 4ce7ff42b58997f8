#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/library/LibraryFwd.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// The enumerator's name, such as "ColorBomb"; the number for an unknown value.
std::string ToString(BoostType type);

/// Its id is a `BoostType`.
struct BoostLibItem : library::BaseLibItem {
    std::string description;

    BoostType Type() const { return static_cast<BoostType>(id); }

    void Map(JsonMapper& json);
};

class BoostLibrary final : public library::BaseItemListLibrary<BoostLibrary, BoostLibItem> {
public:
    /// Chosen before a level.
    static constexpr std::array START_BOOSTS_IDS{BoostType::Line, BoostType::Bomb, BoostType::ColorBomb};
    /// Used during a level.
    static constexpr std::array IN_GAME_BOOST_IDS{BoostType::Shovel, BoostType::Saber, BoostType::Anchor,
                                                  BoostType::Mortar};

    BoostLibrary() : BaseItemListLibrary("boost") {}

    using BaseItemListLibrary::GetItem;
    Item GetItem(BoostType type) const { return GetItem(static_cast<int>(type)); }

    /// The model's numbers for a start booster and for its tile. Both throw for any other booster.
    static int GetM3StartBoostTypeByLibBoostType(BoostType type);
    static int GetM3BoostTileTypeByLibBoostType(BoostType type);
};

} // namespace tallowby::game
