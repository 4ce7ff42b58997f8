#pragma once

#include "match3/boosters/BoostTypes.h"

namespace tallowby::match3 {

struct BoardCell;
class BoostTile;
class ComboMech;
class IComboMechListener;
class MechApi;
class Tile;

enum class ComboEffectType {
    DoubleLine = 1,
    DoubleBomb,
    DoubleJet,
    DoubleColorBomb,
    LineAndBomb,
    JetAndBoost,
    ColorBombAndBoost
};

/// One combo. Every kind begins with the merge, in which the two boosters meet on the target cell. Effects are pooled:
/// `PerformLoad` must reset what views read, and nothing may touch the effect after `Finish`.
class ComboEffect {
public:
    /// All times are in ms.
    static constexpr int DEFAULT_MERGE_DURATION = 150;
    static constexpr int MERGE_FROM_CELL_UNLOCK_TIMEOUT = 150;

    virtual ~ComboEffect() = default;

    virtual ComboEffectType Type() const = 0;
    /// Makes room in the effect's lists for a combo on this board, once for the round.
    virtual void Reserve(const MechApi&) {}
    virtual int MergeDuration() const { return DEFAULT_MERGE_DURATION; }
    /// Both cells must hold boosters.
    void Load(ComboMech& mech, BoardCell& swipeFromCell, BoardCell& swipeToCell);
    void Start();
    virtual void OnTileFixedInCell(Tile&) {}

    BoardCell* mergeFromCell = nullptr;
    BoardCell* mergeToCell = nullptr;
    /// The swiped booster and the one that it was swiped onto; null once the merge is over.
    BoostTile* mergeLeadTile = nullptr;
    BoostTile* mergeSlaveTile = nullptr;
    int mergeStartTime = 0;
    bool mergeStarted = false;
    bool mergeInProgress = false;

protected:
    /// From the end of the last wave or blow until the cells open.
    static constexpr int FINISH_DELAY = 100;

    virtual void PerformLoad() {}
    virtual void PerformOnMergeDone() = 0;

    /// Against moving in and out.
    void LockMergeCells();
    void UnlockMergeCells();
    void KillMergeTiles();
    /// The merge tile that is not of this type.
    BoostTile& PartnerOf(BoostTileType type) const;
    IComboMechListener* Listener() const;
    void Finish();

    MechApi* _api = nullptr;

private:
    void OnMergeDone();

    ComboMech* _mech = nullptr;
};

} // namespace tallowby::match3
