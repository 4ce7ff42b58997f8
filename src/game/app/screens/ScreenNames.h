/*
 * Gathers the names by which screens are identified, so that code can compare them with a screen's
 * own name, as the choice of bank mode does with MAIN. The views point at string literals and
 * never dangle.
 */
#pragma once

#include <string_view>

namespace tallowby::game {

struct ScreenNames {
    static constexpr std::string_view LOADING = "Loading";
    static constexpr std::string_view MAIN = "Main";
    static constexpr std::string_view ISLAND_PREVIEW = "IslandPreview";
    static constexpr std::string_view TREASURE_SEARCH = "TreasureSearch";
    static constexpr std::string_view ATTACK_ISLAND = "AttackIsland";
    static constexpr std::string_view MATCH3 = "Match3";
    static constexpr std::string_view MATCH3_TIME = "Match3Time";
    static constexpr std::string_view MATCH3_PVP = "Match3Pvp";
};

} // namespace tallowby::game
