#pragma once

#include <map>

#include "game/level/board/TileView.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/rules/MechId.h"

namespace tallowby::match3 {
class LevelRound;
}

namespace tallowby::game {

/// The tiles that one class of view shows: those of a mech or, of the boosters, those of one type.
struct TileKind {
    TileKind(int ownerMechId) : mechId(ownerMechId) {}
    TileKind(match3::BoostTileType type) : mechId(match3::MechId::BOOST_TILE), boostType(type) {}

    static TileKind Of(const match3::Tile& tile);

    auto operator<=>(const TileKind&) const = default;

    int mechId;
    match3::BoostTileType boostType{};
};

/// Keeps a pool for each registered class of tile view. The class's source file says which tiles it shows, and how
/// many views to keep ready beyond those that the level starts with:
///
///     REGISTER_TILE_VIEW(HelmTileView, match3::MechId::HELM, 5);
///     REGISTER_TILE_VIEW(JetTileView, match3::BoostTileType::Jet, 16);
class TileViewFactory {
public:
    using ViewFactory = std::unique_ptr<TileView> (*)();

    static bool Register(TileKind kind, int spareCount, ViewFactory create);

    TileViewFactory();

    /// Fills the pools of the mechs that the round has.
    void Populate(const match3::LevelRound& levelRound);
    /// Not yet loaded. Throws for a tile that no view shows.
    TileView& GetTileViewInstanceForTileModel(const match3::Tile& tile, const Ref<Node>& parent);

private:
    class TileViewPool final : public M3GoPool<TileView> {
    public:
        explicit TileViewPool(ViewFactory create) : _create(create) {}

    private:
        std::unique_ptr<M3Poolable> CreateNewInstance() override { return _create(); }

        ViewFactory _create;
    };

    std::map<TileKind, TileViewPool> _pools;
};

#define REGISTER_TILE_VIEW(Type, kind, spareCount)                                                                     \
    [[maybe_unused]] static const bool registeredTileView##Type = TileViewFactory::Register(                           \
        kind, spareCount, []() -> std::unique_ptr<TileView> { return std::make_unique<Type>(); })

} // namespace tallowby::game
