#pragma once

#include <vector>

#include "match3/core/BaseLevelRound.h"
#include "match3/core/BaseMech.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/board/BoardMech.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/utils/M3Randomizer.h"

namespace tallowby::match3 {

struct BaseMechApiState;
struct BoardCell;
class ITilePool;
class Tile;

/// What the core offers every mech: the random generator, the timeline, the board, new tiles and the other mechs.
class BaseMechApi {
public:
    BaseMechApi() = default;
    BaseMechApi(const BaseMechApi&) = delete;
    BaseMechApi& operator=(const BaseMechApi&) = delete;
    virtual ~BaseMechApi() = default;

    void Init(BaseLevelRound& levelRound, LevelRoundTimeLine& roundTimeLine);
    /// The mechs exist but have not loaded.
    virtual void Load();
    /// The mechs have loaded but not post-loaded.
    virtual void PostLoad() {}
    virtual void Start() {}
    virtual void Clear();

    /// The key timer runs beside the timeline, so that waiting for it does not keep the board unstable. The round asks
    /// for its stamp at every stamp of its own, so the stamp is a plain field that an engine's API sets.
    int GetNearestKeyTimeStamp() const { return _keyTimeStamp; }
    virtual void ExecuteKeyAction() {}

    /// With a delay of 0 or less the action runs at once, inside this call.
    void ScheduleAction(int delay, const TaskAction& action) { timeLine->AddAction(delay, action); }
    int LevelRoundPassedTime() const { return timeLine->passedTime; }

    template <class T>
    T* FindMech() const {
        return _levelRound->FindMech<T>();
    }
    template <class T = BaseMech>
    T* FindMech(int mechId) const {
        return _levelRound->FindMech<T>(mechId);
    }
    template <class T>
    std::vector<T*> GetMechsOfType() const {
        return _levelRound->EnumerateMechsOfType<T>();
    }
    bool HasMech(int mechId) const { return _levelRound->HasMech(mechId); }

    GridRect BoardArea() const { return boardMech->area; }
    const std::vector<BoardCell*>& BoardCells() const { return boardMech->cells; }
    const std::vector<BoardCell*>& EnabledBoardCells() const { return boardMech->enabledCells; }
    const std::vector<Tile*>& BoardTiles() const { return boardMech->tiles; }
    /// Null outside the board area.
    BoardCell* GetBoardCell(GridCell pos) const { return boardMech->FindCell(pos); }
    void LoadTileInCell(Tile& tile, GridCell pos) { boardMech->LoadTileInCell(tile, pos); }

    /// A tile with the next id, not yet on the board.
    Tile& CreateTile(BaseMech& parentMech, ITilePool& tilePool, int colorId);
    /// Every tile made and not yet released, oldest first.
    const std::vector<Tile*>& EnumerateExistentTiles() const { return _existentTiles; }

    void SaveState(BaseMechApiState& state);
    void CleanupAfterSaveState();
    void LoadState(BaseMechApiState& state);
    void CleanupAfterLoadState(BaseMechApiState& state);

    /// The round's only source of chance.
    M3Randomizer random;
    LevelRoundTimeLine* timeLine = nullptr;
    BoardMech* boardMech = nullptr;

protected:
    BaseLevelRound* _levelRound = nullptr;
    int _keyTimeStamp = NO_TIME_STAMP;

private:
    friend class Tile;

    std::vector<Tile*> _existentTiles;
    int _tileIdCounter = 0;
};

} // namespace tallowby::match3
