/*
 * Makes booster tiles and runs the effects they set off. Tiles for the level, for matches and for
 * generators all come from CreateTile, which lists them in _tiles until they are killed. A hit, a
 * swap or a tap leads to TriggerTile, which marks the tile and starts a pooled effect; some
 * effects can also start without a tile. A started effect stays in _effects, where it hears of
 * tiles fixed in cells, until OnEffectDone returns it to its pool.
 */
#include "match3/boosters/BoostTileMech.h"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileLevelMech.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/EffectPools.h"
#include "match3/boosters/IBoostTileMechListener.h"
#include "match3/boosters/effects/BombEffect.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/effects/ColorBombEffect.h"
#include "match3/boosters/effects/JetEffect.h"
#include "match3/boosters/effects/LineEffect.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/generator/TileGenerationSource.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/sea/SeaCell.h"
#include "match3/rules/swap/ISwapReactMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

struct BoostTileMech::Pools : EffectPools<BoostTileEffect, LineEffect, BombEffect, JetEffect, ColorBombEffect> {};

BoostTileMech::BoostTileMech() : _effectPools(std::make_unique<Pools>()) {
    using enum BoostTileType;
    // One source for each booster type. The map also serves as the list of known types that
    // CreateTile checks against. The sources hold this, so the mech must not move while they are
    // in use.
    for (BoostTileType type : {Line, Bomb, Jet, ColorBomb})
        _tileGenerationSourcesByType.try_emplace(type, [this, type]() -> Tile& { return CreateTile(type); });
}

// Defined here because destroying the unique_ptr needs the full Pools type, which the header only
// declares.
BoostTileMech::~BoostTileMech() = default;

void BoostTileMech::Load(const BaseLevel& level) {
    _triggerActionBlockMechs = api->GetMechsOfType<IBoostTileTriggerActionBlockMech>();
    _tiles.reserve(api->BoardCells().size());
    // The orientation comes from the level, so a placed line takes no random draw.
    for (const auto& [pos, type, orient] : level.GetMech<BoostTileLevelMech>().tiles)
        api->LoadTileInCell(CreateTile(type, orient), pos);
}

void BoostTileMech::Start() {
    _effectPools->Reserve(*api);
    _effects.reserve(Pools::READY_COUNT);
}

// Both lists hold plain pointers, so clearing them destroys no tile and no effect.
void BoostTileMech::Dispose() {
    _tiles.clear();
    _effects.clear();
}

void BoostTileMech::RaiseUnknownType(BoostTileType type) const {
    Raise(fmt::format("unknown boost tile type: {}", static_cast<int>(type)));
}

BoostTile& BoostTileMech::CreateTile(BoostTileType type, GridOrient orient) {
    // Checked before the tile is made, so a refusal leaves nothing behind in _tiles.
    if (!_tileGenerationSourcesByType.contains(type))
        RaiseUnknownType(type);
    BoostTile& tile = *_tiles.emplace_back(&api->CreateTile(*this, _tilePool));
    tile.type = type;
    tile.orient = orient;
    return tile;
}

// Only a line draws from the round's random numbers. A draw for the other types as well would
// shift all the draws after it.
BoostTile& BoostTileMech::CreateTile(BoostTileType type) {
    return CreateTile(type, type == BoostTileType::Line
                                ? api->random.ChooseOneOf(GridOrient::HOR, GridOrient::VER, 0.5f)
                                : GridOrient::NONE);
}

BoostTile& BoostTileMech::CreateTileForMatch(MatchType matchType, GridOrient matchOrient) {
    switch (matchType) {
    case MatchType::Square: return CreateTile(BoostTileType::Jet);
    // The line lies across its match: a horizontal row of four makes a vertical line.
    case MatchType::Row4: return CreateTile(BoostTileType::Line, matchOrient.OrthoOrient());
    case MatchType::ShapeT:
    case MatchType::ShapeL: return CreateTile(BoostTileType::Bomb);
    case MatchType::Row5: return CreateTile(BoostTileType::ColorBomb);
    default: Raise("unknown match type!");
    }
}

void BoostTileMech::PlaceTile(BoostTile& tile, BoardCell& cell) {
    api->AddTileOnBoard(tile);
    api->FixTileInCell(tile, cell);
}

// The reference stays good as long as the mech does: only the constructor adds sources, and the
// entries of a std::map stay where they are.
TileGenerationSource& BoostTileMech::GetOwnTileGenerationSource(int variantSubId) {
    const auto found = _tileGenerationSourcesByType.find(BoostTileType{variantSubId});
    if (found == _tileGenerationSourcesByType.end())
        RaiseUnknownType(BoostTileType{variantSubId});
    return found->second;
}

// Another mech's tile may come by here too; AsOwnTile gives null for it and the list stays as it
// is.
void BoostTileMech::OnBeforeTileKill(Tile& tileToKill, bool) {
    if (BoostTile* tile = AsOwnTile(&tileToKill))
        Lists::Remove(_tiles, tile);
}

void BoostTileMech::TriggerTile(BoostTile& tile, int colorBombTargetColorId, JetStartHitType jetStartHitType) {
    // Set before the effect starts, so that a hit from that effect on its own tile cannot fire it
    // again.
    tile.isTriggered = true;
    // A tile that is not fixed in a cell, such as one on the move, fires from the inner cell of
    // the board nearest to it.
    BoardCell* epicenter = tile.fixedCell
                               ? tile.fixedCell
                               : api->GetBoardCell(api->BoardArea().GetNearestInnerCell(tile.NearestGridCell()));
    AddAndStartEffect(tile.type, {epicenter, &tile, tile.orient, colorBombTargetColorId, jetStartHitType});
}

void BoostTileMech::ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) {
    if (auto& tile = static_cast<BoostTile&>(targetOwnTile); hit.IsRealAndStrong() && !tile.isTriggered)
        TriggerTile(tile);
}

bool BoostTileMech::ReactOnSwappedTile(Tile& swappedTile, BoardCell&, Tile* otherTile) {
    BoostTile* tile = AsOwnTile(&swappedTile);
    if (!tile || tile->isTriggered)
        return false;
    int targetColorId = 0;
    if (tile->type == BoostTileType::ColorBomb) {
        // A colour bomb needs a coloured partner: beside a tile of colour 3 it fires at 3, while
        // an uncoloured tile or an empty place gives 0 and the bomb stays unfired. The check is
        // needed because TriggerTile takes 0 as leave to pick a colour.
        targetColorId = otherTile && otherTile->isColorType ? otherTile->colorId : 0;
        if (targetColorId == 0)
            return false;
    }
    TriggerTile(*tile, targetColorId);
    return true;
}

bool BoostTileMech::PrepareForCheckHasAnySwapReactionOnField(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                                                             const std::vector<BoardCell*>&) {
    return std::ranges::any_of(possibleSwapInfos,
                               [this](const PossibleSwapInfo& swap) { return AsOwnTile(swap.leadTile); });
}

// Shared by the tap itself and by HasAnyTapActionOnField, so a tap counts as possible just when it
// would be accepted. Keep new conditions here rather than in either caller.
BoostTile* BoostTileMech::FindTappableTile(const BoardCell& cell) const {
    BoostTile* tile = AsOwnTile(cell.fixedTile);
    if (!tile || tile->isTriggered || tile->tapActionLocked || !cell.isEnabled ||
        !api->turnMech->IsTurnActionAllowedAtCell(cell))
        return nullptr;
    const bool isBlocked = std::ranges::any_of(
        _triggerActionBlockMechs, [&](const auto* mech) { return mech->TestBlocksBoostTileTriggerByTap(cell); });
    // A null tutorialMech means a round without a tutorial, where no tap is held back on its
    // account.
    return isBlocked || (api->tutorialMech && !api->tutorialMech->TestAllowsTapAction(cell.pos)) ? nullptr : tile;
}

bool BoostTileMech::TryTriggerTileAtCellByTap(BoardCell& tapCell) {
    BoostTile* tile = FindTappableTile(tapCell);
    if (!tile)
        return false;
    TriggerTile(*tile);
    // Reached only once the booster has fired, so a refused tap costs no turn.
    api->turnMech->SpendTurn();
    return true;
}

bool BoostTileMech::HasAnyTapActionOnField(const std::vector<BoardCell*>& targetCells) const {
    return std::ranges::any_of(targetCells, [this](const BoardCell* cell) { return FindTappableTile(*cell); });
}

void BoostTileMech::TriggerEffectWithoutBoostTile(BoostTileType effectType, BoardCell& epicenterCell,
                                                  GridOrient lineOrient, SeaCell* startSeaCell) {
    // No tile stands behind these effects, so the caller gives the cell and, for a line, the
    // orientation. Jets and colour bombs are refused.
    if (effectType != BoostTileType::Line && effectType != BoostTileType::Bomb)
        Raise("unsupported effect type: " + NameOf(effectType));
    AddAndStartEffect(effectType,
                      {.epicenterCell = &epicenterCell, .lineOrient = lineOrient, .startSeaCell = startSeaCell});
}

bool BoostTileMech::TriggerJetEffectForDebug(GridCell startPos) {
    BoardCell* cell = api->GetBoardCell(startPos);
    if (cell)
        AddAndStartEffect(BoostTileType::Jet, {.epicenterCell = cell, .jetStartHitType = JetStartHitType::None});
    return cell != nullptr;
}

BoostTileEffect& BoostTileMech::GetEffectInstance(BoostTileType type) {
    switch (type) {
    case BoostTileType::Line: return _effectPools->Get<LineEffect>();
    case BoostTileType::Bomb: return _effectPools->Get<BombEffect>();
    case BoostTileType::Jet: return _effectPools->Get<JetEffect>();
    case BoostTileType::ColorBomb: return _effectPools->Get<ColorBombEffect>();
    }
    // Reached only by a value outside the enum. RaiseUnknownType does not return, so no result is
    // needed.
    RaiseUnknownType(type);
}

// The order matters. The effect is listed before it starts, so one that ends within Start can
// already be removed by OnEffectDone. The listener is called between Load and Start: it gets an
// effect with its parameters loaded, and hears of its addition before any removal. Nothing may use
// the effect after Start, as it may be back in its pool.
void BoostTileMech::AddAndStartEffect(BoostTileType type, const BoostTileEffect::Params& params) {
    BoostTileEffect& effect = *_effects.emplace_back(&GetEffectInstance(type));
    effect.Load(*this, params);
    if (listener)
        listener->OnBoostTileEffectAdded(effect);
    effect.Start();
}

// Release comes last, since the pool may hand the effect out again from then on; the listener
// still gets it before that.
void BoostTileMech::OnEffectDone(BoostTileEffect& effect) {
    if (listener)
        listener->OnBoostTileEffectRemoved(effect);
    Lists::Remove(_effects, &effect);
    _effectPools->Release(effect);
}

void BoostTileMech::OnTileFixedInCell(Tile& fixedTile, BoardCell&) {
    // By index, with the size read anew at each step: an effect that starts another from here
    // makes the list grow, and iterators would not outlive a reallocation.
    for (std::size_t i = 0; i < _effects.size(); ++i)
        _effects[i]->OnTileFixedInCell(fixedTile);
}

void BoostTileMech::MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                             BoardCell&) {
    api->gravityMech->MarkJetHitCellsForTileFallOut(marker, targetOwnTile);
}

} // namespace tallowby::match3
