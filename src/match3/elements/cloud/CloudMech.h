#pragma once

#include <map>
#include <vector>

#include "match3/elements/common/CellElementMech.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

class CoconutMech;

/// Which pictures make up one cloud. It is drawn from the round's generator, so the model chooses it and the view
/// only reads it: a replay then means the same with and without a screen.
struct CloudLook {
    static constexpr int MAIN_SPRITE_COUNT = 2;
    static constexpr int PUFF_SPRITE_COUNT = 11;

    bool isFirstVariant = false;
    /// Counted from 0, like the puffs.
    int mainSprite = 0;
    /// Eight for the first variant, seven for the second.
    std::vector<int> puffSprites;
};

class ICloudMechListener {
public:
    virtual ~ICloudMechListener() = default;
    /// The goal is counted next.
    virtual void OnCloudElementDestroyed(BoardCell&) {}
};

/// A cloud hides its cell and keeps moves and matches out of it until any hit clears it. Tiles fall through.
class CloudMech final : public CellElementMech,
                        public IWeakHitSenseMech,
                        public IHinderingMech,
                        public IHidingMech,
                        public ITurnActionAffectMech {
public:
    using BlockData = PositionsBlock;

    /// From the hit until the cell's tile can match, in ms.
    static constexpr int RELEASE_DELAY = 500;

    void Load(const BaseLevel& level) override;
    int StartOrder() const override { return LOOKS_START_ORDER; }
    void Start() override;
    void Dispose() override { _elementCells.clear(); }

    /// The cells still covered, in load order.
    const std::vector<BoardCell*>& ElementCells() const { return _elementCells; }
    /// For any cell that started under a cloud.
    const CloudLook& GetLook(const BoardCell& cell) const;

    int HitReactOrder() const override { return -10; }
    void ReactOnCellHit(BoardCell& targetCell, Hit& hit) override;
    bool WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const override {
        return HidesTileSlotAtCell(targetCell);
    }
    bool HidesTileSlotAtCell(const BoardCell& cell) const override;
    bool AllowsTurnActionAtCell(const BoardCell& cell) const override { return !HidesTileSlotAtCell(cell); }

    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                      const Hit& hypoHit) override;
    void MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) override;
    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) override {
        MarkJetHitCellsForHindranceRemoval(marker);
    }
    /// Only the clouds at the edge of a bank.
    void MarkJetHitCellsForPossibleTileSlotUnhides(IJetHitCellMarker& marker) override;

    ICloudMechListener* listener = nullptr;

private:
    bool NeedsGoalOfAll() const override { return true; }
    void ReleaseCell(BoardCell& cell);

    std::vector<BoardCell*> _elementCells;
    std::map<GridCell, CloudLook> _looks;
    CoconutMech* _coconutMech = nullptr;
};

} // namespace tallowby::match3
