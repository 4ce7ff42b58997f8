/*
 * Gives boosters their printable names and converts the ones chosen before a level to the model's
 * numbers. The two conversions share one thrower, so every booster other than the three start ones
 * ends in the same kind of std::invalid_argument.
 */
#include "game/data/library/BoostLibrary.h"

#include <fmt/format.h>

#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

// Being noreturn, it lets the default branches below end without a value.
[[noreturn]] void ThrowNotConvertible(BoostType type, std::string_view target) {
    throw std::invalid_argument(fmt::format("Cant convert lib boostType '{}' to m3 {}!", ToString(type), target));
}

} // namespace

std::string ToString(BoostType type) {
    switch (type) {
    case BoostType::Line: return "Line";
    case BoostType::Bomb: return "Bomb";
    case BoostType::ColorBomb: return "ColorBomb";
    case BoostType::Shovel: return "Shovel";
    case BoostType::Saber: return "Saber";
    case BoostType::Anchor: return "Anchor";
    case BoostType::Painter: return "Painter";
    case BoostType::Mortar: return "Mortar";
    case BoostType::ExtraTurns: return "ExtraTurns";
    }
    // Reached only by a number that no case lists, such as an id cast to the type: 42 gives "42".
    return std::to_string(static_cast<int>(type));
}

void BoostLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("description", description);
}

int BoostLibrary::GetM3StartBoostTypeByLibBoostType(BoostType type) {
    switch (type) {
    case BoostType::Line: return 1;
    case BoostType::Bomb: return 2;
    case BoostType::ColorBomb: return 3;
    default: ThrowNotConvertible(type, "startBoostType");
    }
}

// The tile numbers are a separate set. Line and Bomb agree with the start numbers, but ColorBomb
// is 4 here and 3 there, so the two results can't be swapped.
int BoostLibrary::GetM3BoostTileTypeByLibBoostType(BoostType type) {
    switch (type) {
    case BoostType::Line: return 1;
    case BoostType::Bomb: return 2;
    case BoostType::ColorBomb: return 4;
    default: ThrowNotConvertible(type, "boostTileType");
    }
}

} // namespace tallowby::game
