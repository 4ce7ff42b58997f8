/*
 * Checks swipes between boosters and runs the resulting combos. `TryTriggerCombo` picks a pooled
 * effect by the two types, loads and starts it, and the effect reports back through
 * `OnEffectDone`, which returns it to its pool. Meanwhile `_effects` lists it, and tiles that come
 * to rest are passed on to it. Turn hints rest on the same `CheckComboAllowed` as real swipes.
 */
#include "match3/boosters/combos/ComboMech.h"

#include <cstddef>

#include <fmt/format.h>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/EffectPools.h"
#include "match3/boosters/combos/ColorBombAndBoostEffect.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/combos/CrossEffects.h"
#include "match3/boosters/combos/DoubleBombEffect.h"
#include "match3/boosters/combos/DoubleColorBombEffect.h"
#include "match3/boosters/combos/DoubleJetEffect.h"
#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/boosters/combos/JetAndBoostEffect.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/TurnHint.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/swap/ISwapReactMech.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

namespace {

// The cast is unchecked, so the tile must have passed `HoldsBooster`.
BoostTileType TypeOf(const Tile* booster) {
    return static_cast<const BoostTile*>(booster)->type;
}

} // namespace

// A new kind of combo needs an entry here, a case in `GetEffectInstance` and a rule in
// `GetEffectType`.
struct ComboMech::Pools
    : EffectPools<ComboEffect, DoubleLineEffect, DoubleBombEffect, DoubleJetEffect, DoubleColorBombEffect,
                  LineAndBombEffect, JetAndBoostEffect, ColorBombAndBoostEffect> {};

ComboMech::ComboMech() : _effectPools(std::make_unique<Pools>()) {}

// Defined here because destroying the `unique_ptr` needs the complete `Pools`, which the header
// only declares.
ComboMech::~ComboMech() = default;

void ComboMech::Start() {
    _effectPools->Reserve(*api);
    _effects.reserve(Pools::READY_COUNT);
}

// The order of the tests sets the precedence: colour bomb, jet, bomb, then line. A jet with a bomb
// stops at the jet test and, as the types differ, gives `JetAndBoost`. Whatever has none of the
// first three counts as two lines.
ComboEffectType ComboMech::GetEffectType(BoostTileType type1, BoostTileType type2) {
    const auto has = [&](BoostTileType type) { return type1 == type || type2 == type; };
    const bool isDouble = type1 == type2;
    if (has(BoostTileType::ColorBomb))
        return isDouble ? ComboEffectType::DoubleColorBomb : ComboEffectType::ColorBombAndBoost;
    if (has(BoostTileType::Jet))
        return isDouble ? ComboEffectType::DoubleJet : ComboEffectType::JetAndBoost;
    if (has(BoostTileType::Bomb))
        return isDouble ? ComboEffectType::DoubleBomb : ComboEffectType::LineAndBomb;
    return ComboEffectType::DoubleLine;
}

// The base is added to both boosters' ratings, so ratings of 3 and 5 would give 16 + 3 + 5 = 24.
int ComboMech::GetComboTurnHintRating(BoostTileType type1, BoostTileType type2) {
    constexpr int COMBO_RATING = 16;
    return COMBO_RATING + GetBoostTileTypeTurnHintRating(type1) + GetBoostTileTypeTurnHintRating(type2);
}

ComboEffect& ComboMech::GetEffectInstance(ComboEffectType type) {
    switch (type) {
    case ComboEffectType::DoubleLine: return _effectPools->Get<DoubleLineEffect>();
    case ComboEffectType::DoubleBomb: return _effectPools->Get<DoubleBombEffect>();
    case ComboEffectType::DoubleJet: return _effectPools->Get<DoubleJetEffect>();
    case ComboEffectType::DoubleColorBomb: return _effectPools->Get<DoubleColorBombEffect>();
    case ComboEffectType::LineAndBomb: return _effectPools->Get<LineAndBombEffect>();
    case ComboEffectType::JetAndBoost: return _effectPools->Get<JetAndBoostEffect>();
    case ComboEffectType::ColorBombAndBoost: return _effectPools->Get<ColorBombAndBoostEffect>();
    }
    Raise(fmt::format("unknown combo effect type: {}", static_cast<int>(type)));
}

// Two boosters side by side are not enough: the swap rules can still refuse the move.
std::optional<PossibleSwapInfo> ComboMech::CheckSwapOfBoosters(BoardCell& fromCell, GridDir dir) const {
    return api->swapMech->CheckSwapAllowed(fromCell, dir);
}

bool ComboMech::TryTriggerCombo(BoardCell& fromCell, GridDir dir) {
    const auto swipe = CheckComboAllowed(fromCell, dir);
    if (!swipe)
        return false;
    // From here on the combo goes ahead; a refused swipe has returned before locking input or
    // spending a turn. `OnEffectDone` gives this lock back, so each effect must finish exactly
    // once.
    api->inputMech->AddLockCount();
    ComboEffect& effect =
        *_effects.emplace_back(&GetEffectInstance(GetEffectType(TypeOf(swipe->leadTile), TypeOf(swipe->slaveTile))));
    // Loading comes before the listener call, so that views find the cells and tiles of this combo
    // and not those of the effect's last use.
    effect.Load(*this, fromCell, *swipe->toCell);
    if (listener)
        listener->OnComboEffectAdded(effect);
    effect.Start();
    api->turnMech->SpendTurn();
    return true;
}

// The listener hears first, while the effect still holds this combo's data. After the release the
// effect may be taken for another combo.
void ComboMech::OnEffectDone(ComboEffect& effect) {
    if (listener)
        listener->OnComboEffectRemoved(effect);
    Lists::Remove(_effects, &effect);
    _effectPools->Release(effect);
    api->inputMech->RemoveLockCount();
}

void ComboMech::OnTileFixedInCell(Tile& fixedTile, BoardCell&) {
    // An index checked against the current size stays within bounds if a call changes `_effects`,
    // where the iterators of a range loop could become invalid.
    for (std::size_t i = 0; i < _effects.size(); ++i)
        _effects[i]->OnTileFixedInCell(fixedTile);
}

// Both cells of the swap must be in the list; a pair with one cell outside does not count. Looking
// right and down is enough, since the left or upper cell of such a pair is in the list too.
bool ComboMech::HasAnyComboOnField(const std::vector<BoardCell*>& targetCells) const {
    for (BoardCell* cell : targetCells)
        for (GridDir dir : {GridDir::RIGHT, GridDir::DOWN})
            if (const auto swipe = CheckComboAllowed(*cell, dir); swipe && Lists::Contains(targetCells, swipe->toCell))
                return true;
    return false;
}

// Appends to the list without clearing it. Three boosters in a row give two hints, one from the
// first and one from the second, if both swaps are allowed.
void ComboMech::GetTurnHints(std::vector<TurnHint>& outputList) const {
    for (BoardCell* cell : api->EnabledBoardCells())
        for (GridDir dir : {GridDir::RIGHT, GridDir::DOWN})
            if (const auto swipe = CheckComboAllowed(*cell, dir))
                outputList.push_back({TurnHintType::Combo, cell, dir,
                                      GetComboTurnHintRating(TypeOf(swipe->leadTile), TypeOf(swipe->slaveTile))});
}

} // namespace tallowby::match3
