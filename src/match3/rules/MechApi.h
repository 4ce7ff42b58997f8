#pragma once

#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/board/TilePool.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/MechInterfaces.h"

namespace tallowby::match3 {

struct BoardCell;
class BoostActionMech;
class BoostTileMech;
class ComboMech;
class FailProlongMech;
class FinishMech;
class GeneratorMech;
class GoalMech;
class GravityMech;
class HitMech;
class IJetHitCellMarker;
class ILevelRoundListener;
class ISeaBattle;
class InputMech;
class LevelRound;
class MagicTimeMech;
class MatchMech;
class ShuffleMech;
class SimpleTileMech;
class StartBoostMech;
class SwapMech;
class Tile;
class TimeMech;
struct TurnHint;
struct TurnHintDetails;
class TurnMech;
class TutorialMech;

/// The one object through which the mechs of a round reach the board, the tiles and each other.
class MechApi : public BaseMechApi, private LevelRoundTimeLine::IListener {
public:
    void Load() override;
    void PostLoad() override;
    void Start() override;
    void Clear() override;

    // Tiles

    /// A new tile of the owner's, not yet on the board.
    template <class TMech, class TTile>
    TTile& CreateTile(TMech& parentMech, TilePool<TTile>& tilePool, bool isColorType = false, bool hasColor = false,
                      int colorId = 0) {
        Tile& tile = BaseMechApi::CreateTile(parentMech, tilePool, colorId);
        tile.owner = &parentMech;
        tile.isColorType = isColorType;
        tile.hasColor = hasColor;
        return static_cast<TTile&>(tile);
    }

    void AddTileOnBoard(Tile& tile);
    /// The reactions may move or kill the tile before this returns.
    void FixTileInCell(Tile& tile, BoardCell& cell, bool suppressReactions = false);
    /// Runs the reactions for a tile that was fixed without them.
    void ReDispatchFixTileInCell(Tile& tile, BoardCell& cell);
    /// The tile stays on the board.
    void UnfixTileFromCell(Tile& tile);
    /// Nothing may use the tile afterwards. A silent kill is shown without a destruction effect.
    void KillTile(Tile& tile, bool isSilent);
    /// Brings a falling tile's position up to the present time.
    void RefreshTilePos(Tile& targetTile);
    /// The tiles on the move, in the order in which they set off.
    const std::vector<Tile*>& UnfixedTiles() const { return _unfixedTiles; }

    bool TestTileSlotIsVisible(const BoardCell& cell) const;
    bool TestTileIsVisible(const Tile& tile) const;

    // Stability

    /// No instability is held, and the timeline has nothing queued or running.
    bool IsSystemStable() const { return _systemInstabilityCount == 0 && !timeLine->HasTasks(); }
    /// The same, asked from within a task: that task does not count.
    bool IsSystemStablePending() const { return _systemInstabilityCount == 0 && !timeLine->HasPendingTasks(); }
    /// For changing the board outside a timeline task. Removing the last one may run the stabilisation reactors.
    void AddSystemInstability();
    void RemoveSystemInstability();

    // Locks against matching

    void AddMatchingLockAtCell(BoardCell& targetCell) { ++targetCell.matchingLockCount; }
    void RemoveMatchingLockAtCell(BoardCell& targetCell) { --targetCell.matchingLockCount; }
    void AddTileColorLock(Tile& targetTile) { ++targetTile.colorLockCount; }
    void RemoveTileColorLock(Tile& targetTile) { --targetTile.colorLockCount; }
    /// A locked colour is neither matched nor picked by a colour bomb.
    void AddColorLock(int colorId) { _lockedColorIds.push_back(colorId); }
    void RemoveColorLock(int colorId);
    bool IsColorLocked(int colorId) const { return Lists::Contains(_lockedColorIds, colorId); }

    // The key timer, which tells the time mech that time is up

    void SetApiTimer(int keyTimeStamp) { _keyTimeStamp = keyTimeStamp; }
    void ExecuteKeyAction() override;

    // The player's moves. Views send input actions instead, so that the moves are recorded.

    /// True when a combo or a swap has started.
    bool TryPerformSwipeFromCellAction(GridCell fromPos, GridDir dir);
    bool TryPerformTapCellAction(GridCell tapPos);
    /// Turns are left and goals are open.
    bool AllowsMoves() const;
    bool IsQuitActionAllowed() const;
    void QuitRound();

    bool TryForceWinForDebug();
    bool TryForceLoseForDebug();
    bool TrySpawnBoostTileForDebug(GridCell targetPos, BoostTileType type, GridOrient orient);

    // Is there a move? Prepare once, check as often as the tiles' colours change, clean up once.

    void PrepareForCheckHasAnyTurnActionOnField(const std::vector<BoardCell*>& targetCells);
    bool CheckHasAnyTurnActionOnField() const;
    void CleanupAfterCheckHasAnyTurnActionOnField();

    /// Replaces the list's content, unsorted. Raises unless the system is stable.
    void GetTurnHints(std::vector<TurnHint>& outputList);
    void GetTurnHintDetails(const TurnHint& targetHint, TurnHintDetails& outputDetails) const;

    // Places for new boosters

    bool IsTileSpawnOrReplaceAllowedAtCell(const BoardCell& cell) const {
        return cell.isEnabled && cell.figMoveInPermLockCount == 0;
    }
    /// A random visible cell that holds a simple tile or, unless one is required, nothing. Draws only if there is one.
    BoardCell* TryFindCellToSpawnSomething(const std::vector<BoardCell*>* exceptCells,
                                           const std::vector<BoardCell*>* allowedOnlyCells, bool fixedTileRequired);

    // Jet targeting: each asks all mechs that can answer

    void MarkJetHitCellsForVisibleTileGenerationOrProbableSearch(IJetHitCellMarker& marker,
                                                                 IJetHitCellMarker& searchMarker,
                                                                 ExpectedTiles expected, bool bubbleExpected);
    void MarkJetHitCellsForProbableTileSlotUnhides(IJetHitCellMarker& searchMarker);
    void MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker);
    void MarkJetHitCellsForFigMoveInPermLockRemovalAtCell(IJetHitCellMarker& marker, BoardCell& targetCell);
    void MarkJetHitCellsForFigMoveOutPermLockRemovalAtCell(IJetHitCellMarker& marker, BoardCell& targetCell);

    MechFigMovingApi moving{*this};
    /// The corners of the board area's cells, row by row.
    std::vector<GridNode> boardNodes;
    /// Without a mech that senses them, no weak hits are sent at all.
    bool hasWeakSenseMechs = false;

    // In every loaded round.
    InputMech* inputMech = nullptr;
    GravityMech* gravityMech = nullptr;
    GoalMech* goalMech = nullptr;
    TurnMech* turnMech = nullptr;
    SwapMech* swapMech = nullptr;
    MatchMech* matchMech = nullptr;
    FinishMech* finishMech = nullptr;
    GeneratorMech* generatorMech = nullptr;
    SimpleTileMech* simpleTileMech = nullptr;
    HitMech* hitMech = nullptr;
    FailProlongMech* failProlongMech = nullptr;
    ShuffleMech* shuffleMech = nullptr;
    BoostTileMech* boostTileMech = nullptr;
    ComboMech* comboMech = nullptr;
    BoostActionMech* boostActionMech = nullptr;
    StartBoostMech* startBoostMech = nullptr;
    MagicTimeMech* magicTimeMech = nullptr;

    // Null unless the level has them.
    TimeMech* timeMech = nullptr;
    TutorialMech* tutorialMech = nullptr;
    ISeaBattle* seaBattleMech = nullptr;

private:
    void FindMechs();
    void OnTimeLineTaskListBecomeEmpty() override;
    void OnTimeLineTaskListBecomeNotEmpty() override;
    void RunStabilizationPass();
    void RunDestabilizationPass();
    ILevelRoundListener* RoundListener() const;
    BoardCell* FindCellOpenToTurnActions(GridCell pos) const;
    bool IsDebugFinishAllowed() const;

    /// The round, as the rules know it; set by `Load`.
    LevelRound* _round = nullptr;
    std::vector<ITileFixReactMech*> _tileFixReactMechs;
    std::vector<ITileKillListenMech*> _tileKillListenMechs;
    std::vector<IOnBoardTileListenMech*> _onBoardTileListenMechs;
    std::vector<ISystemStabilizationReactMech*> _systemStabilizationReactMechs;
    std::vector<ISystemDestabilizationReactMech*> _systemDestabilizationReactMechs;
    std::vector<ITileGeneratingMech*> _tileGeneratingMechs;
    std::vector<IHinderingMech*> _hinderingMechs;
    std::vector<IHidingMech*> _hidingMechs;

    std::vector<Tile*> _unfixedTiles;
    /// A colour is listed once for each of its locks.
    std::vector<int> _lockedColorIds;
    int _systemInstabilityCount = 0;
    bool _colorIndependentTurnActionsFound = false;
};

} // namespace tallowby::match3
