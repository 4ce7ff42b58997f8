/*
 * Turns a level's page records into lists of ship data, in the order of the file. Type alone fixes
 * a ship's size, save that a long one brings its own length; position, length and health pass
 * through unchecked, and `SeaBattleMech::CreateShip` tests them.
 */
#include "match3/elements/seabattle/SeaBattleBlock.h"

#include <stdexcept>
#include <string>

#include "match3/core/level/JsonRecord.h"

namespace tallowby::match3 {

namespace {

SeaBattleBlock::ShipData ReadShip(const JsonRecord& record) {
    // Any number converts to the enum here, so an unknown one falls through the switch to the
    // throw.
    const ShipType type{record.Int("t")};
    const auto sized = [&](int dblRowCount, int colCount) {
        return SeaBattleBlock::ShipData{type, record.Int("p"), dblRowCount, colCount, record.Int("h")};
    };
    switch (type) {
    case ShipType::Big: return sized(3, 3);
    case ShipType::Medium: return sized(2, 2);
    case ShipType::Long: return sized(1, record.Int("s"));
    case ShipType::Dummy: return sized(1, 1);
    }
    throw std::out_of_range("ship type is out of range: " + std::to_string(static_cast<int>(type)));
}

} // namespace

void SeaBattleBlock::Read(const JsonRecord& record) {
    for (const JsonRecord& page : record.Records("pages")) {
        auto& ships = pages.emplace_back();
        for (const JsonRecord& ship : page.Records("s"))
            ships.push_back(ReadShip(ship));
    }
}

} // namespace tallowby::match3
