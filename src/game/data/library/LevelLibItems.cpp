/*
 * Maps the kinds of levels and looks up what they refer to. A level stores only its hardness; the
 * extra drop and multiplier come from the hardness library at each call, with neutral values when
 * it has no record.
 */
#include "game/data/library/LevelLibItems.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/data/library/LevelHardnessLibrary.h"
#include "game/data/library/MoviesLibrary.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

LibPtr<LevelHardnessLibItem> FindHardness(EServerLevelHardness hardness) {
    return LevelHardnessLibrary::Instance().GetItem(static_cast<int>(hardness));
}

} // namespace

void BaseLevelLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("drop", drop.blocks);
}

void BonusLevelTargetingData::Map(JsonMapper& json) {
    json("type", type)("levelId", levelId);
}

ENonPvpLevelHardness LevelLibItem::NonPvpHardness() const {
    // A PvP level has no such hardness, so its number is not cast and the zero value is returned.
    return IsPvp() ? ENonPvpLevelHardness{} : static_cast<ENonPvpLevelHardness>(hardness);
}

const Drop& LevelLibItem::HardnessDrop() const {
    // Static because a reference is returned: a local empty drop would be gone by the time the
    // caller read it.
    static const game::Drop NOTHING;
    const auto record = FindHardness(hardness);
    return record ? record->Drop() : NOTHING;
}

int LevelLibItem::HardnessCurrencyMultiplier() const {
    const auto record = FindHardness(hardness);
    // Without a record the factor is 1, which leaves amounts unchanged.
    return record ? record->currencyMultiplier : 1;
}

void LevelLibItem::PostLoad() {
    // Both ends are allowed: 0 and MAX_ORDER pass, -1 and MAX_ORDER + 1 throw.
    if (order < 0 || order > MAX_ORDER)
        throw std::runtime_error(fmt::format("invalid level order: {}", order));
}

void LevelLibItem::Map(JsonMapper& json) {
    BaseLevelLibItem::Map(json);
    json("order", order)("file", file)("hardness", hardness);
}

LibPtr<MovieLibItem> LevelTimeLibItem::Movie() const {
    return MoviesLibrary::Instance().GetItem(movie);
}

void LevelTimeLibItem::Map(JsonMapper& json) {
    BaseLevelLibItem::Map(json);
    json("file", file)("targeting", targeting)("movie", movie)("winDescription", winDescription);
}

void LevelMetaLibItem::Map(JsonMapper& json) {
    BaseLevelLibItem::Map(json);
    json("targeting", targeting)("type", type)("minCoins", minCoins)("maxCoins", maxCoins);
}

} // namespace tallowby::game
