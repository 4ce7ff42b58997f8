#pragma once

#include <cstddef>
#include <vector>

#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/match/MatchMechFieldChecker.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
class Tile;

class IMatchMechListener {
public:
    virtual ~IMatchMechListener() = default;
    /// The matched cells still hold their tiles.
    virtual void OnMatch(const MatchDetectionData&) {}
    /// After the hits. The booster is not yet on the board; both are null when the match makes none.
    virtual void OnMatchTriedToGenerateBoostTile(Tile* /*boostTile*/, BoardCell* /*spawnCell*/) {}
    virtual void OnMatchEnded() {}
};

class IMatchWeakHitAffectMech {
public:
    virtual ~IMatchWeakHitAffectMech() = default;
    virtual bool AllowsMatchWeakHitFromCell(const BoardCell& cell) const = 0;
};

/// Clears lines and shapes of one colour when a tile is swapped or lands, and turns the bigger ones into boosters.
class MatchMech : public Mech, public ISwapReactMech, public ITileFixReactMech {
public:
    /// How long an automatic match waits for a tile that is about to join it. All times are in ms.
    static constexpr int MATCH_DELAY_TIME = 80;
    static constexpr int INVOLVED_CELLS_LOCK_TIMEOUT = 350;
    static constexpr int BOOST_SPAWN_CELL_LOCK_TIMEOUT = 350;
    /// How long a new booster can be neither hit nor tapped.
    static constexpr int BONUS_TILE_HIT_PROTECTION_TIMEOUT = 600;

    void Load(const BaseLevel& level) override;

    /// Looks for a match at the cell; safe to call from a hit reaction, where it waits for the running match to end.
    void RecheckMatchAtCell(BoardCell& cell);

    void OnTileFixedInCell(Tile& fixedTile, BoardCell& fixedCell) override;
    int SwapReactOrder() const override { return 2; }
    bool ReactOnSwappedTile(Tile& swappedTile, BoardCell& fixedCell, Tile* otherTile) override;
    bool PrepareForCheckHasAnySwapReactionOnField(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                                                  const std::vector<BoardCell*>& targetCells) override;
    bool CheckHasAnyColorDependentSwapReactionOnField() const override;
    void CleanupAfterCheckHasAnySwapReactionOnField() override;

    MatchMechFieldChecker fieldChecker;
    IMatchMechListener* listener = nullptr;

private:
    struct DeferredMatch {
        const BoardCell* origin;
        std::size_t cellCount;
    };

    bool TryDetectMatchAtCell(BoardCell& origin, bool automatic);
    bool DetectAndPerformMatch(BoardCell& origin, bool automatic);
    bool TestCellHasIncomingNeighbourForMatch(BoardCell& cell) const;
    /// Whether the detected match is left for later; it has then been noted, or left to a bigger one that waits.
    bool TryDeferMatch(std::size_t cellCountWhenDeferred);
    std::size_t TakeDeferredCellCount(const BoardCell& origin);

    void PerformMatch();
    void SendWeakHits(HitSource source);
    BoardCell* ChooseBoostTileSpawnCell() const;
    void SpawnBoostTile(BoardCell& spawnCell);

    MatchDetectionData _detectionData;
    bool _detectionIsInUse = false;
    bool _ignoreOnTileFixedInCell = false;
    std::vector<DeferredMatch> _deferredMatches;
    std::vector<BoardCell*> _scheduledCellsForRecheck;
    std::vector<IMatchWeakHitAffectMech*> _matchWeakHitAffectMechs;
};

} // namespace tallowby::match3
