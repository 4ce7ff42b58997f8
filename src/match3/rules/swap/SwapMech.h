#pragma once

#include <optional>
#include <vector>

#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/M3Pool.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
class Tile;
struct TurnHint;

/// One swap in flight: the lead tile goes from `fromCell` to `toCell` and the slave tile the other way. For the way
/// back the two cells are exchanged.
struct SwapProcess {
    BoardCell* fromCell = nullptr;
    BoardCell* toCell = nullptr;
    /// Either is null once killed.
    Tile* leadTile = nullptr;
    Tile* slaveTile = nullptr;
    /// Of this leg, in ms.
    int startTime = 0;
    int duration = 0;
    bool isBackSwap = false;
    bool isDone = false;
};

class ISwapMechListener {
public:
    virtual ~ISwapMechListener() = default;
    virtual void OnSwapProcessStarted(const SwapProcess&, bool /*isBackSwap*/) {}
    /// A leg has ended; the tiles are not yet fixed.
    virtual void OnSwapProcessFinished(const SwapProcess&) {}
    /// The tile's field is already null.
    virtual void OnSwapProcessTileKilled(const SwapProcess&) {}
};

/// Exchanges two neighbouring tiles. The swap stays, and costs a turn, only if some rule reacts to it.
class SwapMech : public Mech, public ITileKillListenMech {
public:
    static constexpr int SWAP_DURATION = 150;

    void Load(const BaseLevel& level) override;
    void Dispose() override { processes.clear(); }
    void OnBeforeTileKill(Tile& tileToKill, bool isSilent) override;

    std::optional<PossibleSwapInfo> CheckSwapAllowed(BoardCell& fromCell, GridDir dir) const;
    bool TryTriggerSwap(BoardCell& fromCell, GridDir dir);

    /// True when a swap among these cells is a move whatever the colours.
    bool PrepareForCheckHasAnyTurnActionOnField(const std::vector<BoardCell*>& targetCells);
    bool CheckHasAnyColorDependentTurnActionOnField() const;
    void CleanupAfterCheckHasAnyTurnActionOnField();
    void GetTurnHints(std::vector<TurnHint>& outputList);

    /// In start order.
    std::vector<SwapProcess*> processes;
    ISwapMechListener* listener = nullptr;

private:
    bool CanSwapAt(const BoardCell& cell) const;
    template <class Accept>
    void CollectPossibleSwaps(const std::vector<BoardCell*>& cells, Accept accept);

    void StartLeg(SwapProcess& process, bool isBackSwap);
    void FinishLeg(SwapProcess& process, bool suppressReactions);
    void OnForwardSwapFinished(SwapProcess& process);
    void OnBackSwapFinished(SwapProcess& process);
    bool AskReactors(const SwapProcess& process);
    void EndProcess(SwapProcess& process);

    M3Pool<SwapProcess> _processPool{3};
    std::vector<ISwapReactMech*> _reactMechs;
    std::vector<PossibleSwapInfo> _possibleSwapInfos;
};

} // namespace tallowby::match3
