/*
 * Maps each kind of tile to a pool of views. Registration fills a shared table from the views' own
 * source files, and a factory builds one pool per entry when it is constructed. Populating then
 * sizes the pools for a round, and requests look up the kind of the tile.
 */
#include "game/level/board/TileViewFactory.h"

#include <stdexcept>

#include <fmt/format.h>

#include "match3/boosters/BoostTile.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"

namespace tallowby::game {
namespace {

struct ViewClass {
    int spareCount;
    TileViewFactory::ViewFactory create;
};

std::map<TileKind, ViewClass>& ViewClasses() {
    // Built at the first call, because static registrations in other source files may run before
    // this file's own statics are set up.
    static std::map<TileKind, ViewClass> classes;
    return classes;
}

} // namespace

TileKind TileKind::Of(const match3::Tile& tile) {
    // Boosters share one mech id, so their type has to tell them apart.
    if (tile.BelongsTo(match3::MechId::BOOST_TILE))
        return static_cast<const match3::BoostTile&>(tile).type;
    return tile.parentMech->id;
}

bool TileViewFactory::Register(TileKind kind, int spareCount, ViewFactory create) {
    // A second registration of a kind changes nothing and returns false.
    return ViewClasses().emplace(kind, ViewClass{spareCount, create}).second;
}

TileViewFactory::TileViewFactory() {
    // Kinds registered after this point get no pool in this factory.
    for (const auto& [kind, viewClass] : ViewClasses())
        _pools.emplace(kind, viewClass.create);
}

void TileViewFactory::Populate(const match3::LevelRound& levelRound) {
    std::map<TileKind, int> tileCounts;
    for (const match3::Tile* tile : levelRound.Api().EnumerateExistentTiles())
        ++tileCounts[TileKind::Of(*tile)];
    for (auto& [kind, pool] : _pools)
        if (levelRound.HasMech(kind.mechId))
            pool.Populate(tileCounts[kind] + ViewClasses().at(kind).spareCount);
}

TileView& TileViewFactory::GetTileViewInstanceForTileModel(const match3::Tile& tile, const Ref<Node>& parent) {
    const TileKind kind = TileKind::Of(tile);
    if (const auto found = _pools.find(kind); found != _pools.end())
        return found->second.GetInstance(parent);
    if (kind.mechId == match3::MechId::BOOST_TILE)
        throw std::invalid_argument("Can't create tile view for boost tile type: " + NameOf(kind.boostType));
    throw std::invalid_argument(fmt::format("Can't create tile view for mech: {}", kind.mechId));
}

} // namespace tallowby::game
