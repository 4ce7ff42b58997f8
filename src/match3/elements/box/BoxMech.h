#pragma once

#include <vector>

#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/common/ObstacleMech.h"

namespace tallowby::match3 {

/// A wooden or a metal box.
class Box {
public:
    BoardCell* cell = nullptr;
    /// The hits that it still needs.
    int level = 0;
};

class IBoxMechListener {
public:
    virtual ~IBoxMechListener() = default;
    virtual void OnBoxLevelChanged(const Box&) {}
    /// It has left the list and its cell; the goal is counted next.
    virtual void OnBoxDestroyed(const Box&) {}
};

struct BoxBlock : LayeredBlock {
    void Read(const JsonRecord& record) override { ReadList(record, "boxes"); }
};

/// One-cell obstacles that lose a level with every hit that they feel.
class BaseBoxMech : public ObstacleMech<Box> {
public:
    using BlockData = BoxBlock;

    /// The most that has a look; a level file may hold more.
    static constexpr int MAX_BOX_LEVEL = 4;

    using ObstacleMech::ObstacleMech;

    void Load(const BaseLevel& level) override;
    const std::vector<Box*>& Boxes() const { return Elements(); }

    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                      const Hit& hypoHit) override;

    IBoxMechListener* listener = nullptr;

private:
    void Damage(Box& box, BoardCell& cell, const Hit& hit) override;
    void MarkElement(IJetHitCellMarker& marker, Box& box) override { MarkCell(marker, *box.cell, box.level); }
};

/// A match beside a wooden box is enough to damage it.
class BoxMech final : public BaseBoxMech, public IWeakHitSenseMech {
public:
    BoxMech() : BaseBoxMech(&BoardCell::box) {}
};

} // namespace tallowby::match3
