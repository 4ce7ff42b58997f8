#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechId.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

struct TurnHint;

/// Turns a swipe of one booster onto another into a combo. It costs one turn, and input is locked while it runs.
class ComboMech : public Mech, public ITileFixReactMech {
public:
    ComboMech();
    ~ComboMech() override;

    void Start() override;
    void Dispose() override { _effects.clear(); }
    void OnTileFixedInCell(Tile& fixedTile, BoardCell& fixedCell) override;

    /// The order of the two does not matter.
    static ComboEffectType GetEffectType(BoostTileType type1, BoostTileType type2);
    static int GetComboTurnHintRating(BoostTileType type1, BoostTileType type2);

    /// Hints and the bot ask this of every swap on the board, and most cells hold no booster.
    std::optional<PossibleSwapInfo> CheckComboAllowed(BoardCell& fromCell, GridDir dir) const {
        if (!HoldsBooster(&fromCell) || !HoldsBooster(fromCell.GetAdjCell(dir)))
            return std::nullopt;
        return CheckSwapOfBoosters(fromCell, dir);
    }
    bool TryTriggerCombo(BoardCell& fromCell, GridDir dir);
    bool HasAnyComboOnField(const std::vector<BoardCell*>& targetCells) const;
    /// Each pair once, from its left or upper cell.
    void GetTurnHints(std::vector<TurnHint>& outputList) const;

    /// In start order.
    const std::vector<ComboEffect*>& EnumerateActiveEffects() const { return _effects; }
    /// An effect's last call: it goes back to its pool.
    void OnEffectDone(ComboEffect& effect);

    IComboMechListener* listener = nullptr;

private:
    static bool HoldsBooster(const BoardCell* cell) {
        return cell && cell->fixedTile && cell->fixedTile->BelongsTo(MechId::BOOST_TILE);
    }
    std::optional<PossibleSwapInfo> CheckSwapOfBoosters(BoardCell& fromCell, GridDir dir) const;

    struct Pools;

    ComboEffect& GetEffectInstance(ComboEffectType type);

    std::unique_ptr<Pools> _effectPools;
    std::vector<ComboEffect*> _effects;
};

} // namespace tallowby::match3
