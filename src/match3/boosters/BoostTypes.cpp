/*
 * Turns the booster enums into text and rates boosters for turn hints. The NameOf overloads share
 * one lookup by position, so each list of names must follow its enum's numbering, which runs
 * without gaps.
 */
#include "match3/boosters/BoostTypes.h"

#include <cstddef>
#include <initializer_list>

namespace tallowby::match3 {

namespace {

template <class Enum>
std::string PickName(Enum value, Enum first, std::initializer_list<const char*> names) {
    // The unsigned subtraction wraps for a value below first, so one comparison covers both ends:
    // StartBoostType 0 gives 0 - 1, a huge place, and prints as "0".
    const auto place = static_cast<std::size_t>(value) - static_cast<std::size_t>(first);
    return place < names.size() ? names.begin()[place] : std::to_string(static_cast<int>(value));
}

} // namespace

std::string NameOf(BoostTileType type) {
    return PickName(type, BoostTileType::Line, {"Line", "Bomb", "Jet", "ColorBomb"});
}
std::string NameOf(StartBoostType type) {
    return PickName(type, StartBoostType::Line, {"Line", "Bomb", "ColorBomb"});
}
std::string NameOf(BoostActionType type) {
    return PickName(type, BoostActionType::None, {"None", "Shovel", "Saber", "Anchor"});
}

int GetBoostTileTypeTurnHintRating(BoostTileType type) {
    switch (type) {
    case BoostTileType::Line: return 1;
    case BoostTileType::Jet: return 2;
    case BoostTileType::Bomb: return 4;
    case BoostTileType::ColorBomb: return 8;
    }
    return 0;
}

} // namespace tallowby::match3
