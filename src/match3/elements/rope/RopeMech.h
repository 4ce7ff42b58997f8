#pragma once

#include <vector>

#include "match3/elements/common/ObstacleMech.h"

namespace tallowby::match3 {

class Rope {
public:
    // The times of its animation in ms, which the freed cells wait for: it draws breath, runs back a cell, and settles.
    static constexpr int START_DECREMENT_TIME = 100;
    static constexpr int MOVE_CELL_TIME = 400;
    static constexpr int MOVE_BACK_TIME = 100;
    static constexpr int DESTROY_TIME = 450;

    /// The knot.
    BoardCell* startCell = nullptr;
    /// In a straight line, from the knot to the loose end.
    std::vector<BoardCell*> cells;
    /// The round time at which the animation of the last hit ends.
    int lastDecrementCellEndTime = 0;
};

class IRopeMechListener {
public:
    virtual ~IRopeMechListener() = default;
    /// It has lost its last cell.
    virtual void OnRopeDamaged(const Rope&) {}
    /// Before it leaves the list and its cells.
    virtual void OnRopeDestroyed(const Rope&) {}
};

struct RopeBlock : IBlockData {
    struct Ends {
        int startIndex;
        int endIndex;
    };

    void Read(const JsonRecord& record) override;

    std::vector<Ends> ropes;
};

/// Each match or blast shortens a rope by a cell, wherever it hits; the one that finds two cells left removes it.
class RopeMech final : public ObstacleMech<Rope>, public IWeakHitSenseMech {
public:
    using BlockData = RopeBlock;

    RopeMech() : ObstacleMech(&BoardCell::rope) {}

    void Load(const BaseLevel& level) override;

    const std::vector<Rope*>& Ropes() const { return Elements(); }

    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                      const Hit& hypoHit) override;

    IRopeMechListener* listener = nullptr;

private:
    void Damage(Rope& rope, BoardCell& cell, const Hit& hit) override;
    void MarkElement(IJetHitCellMarker& marker, Rope& rope) override;
    /// Queues a move behind the one under way, and gives the ms until it ends.
    int QueueMove(Rope& rope, int duration);
    void DecrementLength(Rope& rope);
    void Destroy(Rope& rope);
};

} // namespace tallowby::match3
