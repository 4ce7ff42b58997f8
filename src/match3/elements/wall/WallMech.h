#pragma once

#include <vector>

#include "match3/elements/common/PatchMech.h"

namespace tallowby::match3 {

/// The joint between two cells of a wall. Its brick is drawn from the round's generator, so the model chooses it and
/// the view only reads it.
struct WallSeam {
    /// It runs down or to the right from here.
    GridNode node;
    bool isDown;
    /// 0 or 1 for a seam to the right, 2 or 3 for one down.
    int brickSprite;
};

/// Each of its cells has a `wallLevel` of its own.
class Wall : public PatchElement {
public:
    /// Of the whole wall, as the round starts.
    std::vector<WallSeam> seams;
};

class IWallMechListener {
public:
    virtual ~IWallMechListener() = default;
    /// Not for the hit that starts the collapse.
    virtual void OnWallCellLevelChanged(const Wall&, BoardCell&) {}
    /// One ring, which has left the wall's cells; the goal is counted next.
    virtual void OnWallCellsDestroyed(const Wall&, const std::vector<BoardCell*>&) {}
    virtual void OnWallSomeCellsDestroyed(const Wall&) {}
    /// It has left the list.
    virtual void OnWallCompletelyDestroyed(const Wall&) {}
};

struct WallBlock : PatchesBlock {
    void Read(const JsonRecord& record) override { ReadList(record, "walls"); }
};

/// A wall collapses once any one of its cells has been hit five times.
class WallMech final : public PatchMech<Wall> {
public:
    using BlockData = WallBlock;

    static constexpr int MAX_WALL_LEVEL = 5;

    WallMech() : PatchMech(&BoardCell::wall) {}

    void Load(const BaseLevel& level) override;
    int StartOrder() const override { return LOOKS_START_ORDER; }
    void Start() override;

    const std::vector<Wall*>& Walls() const { return Elements(); }

    IWallMechListener* listener = nullptr;

private:
    void DrawSeams(Wall& wall);
    void Damage(Wall& wall, BoardCell& cell, const Hit& hit) override;
    void MarkElement(IJetHitCellMarker& marker, Wall& wall) override;
    void ReportCellsDestroyed(const Wall& wall, const std::vector<BoardCell*>& cells) override;
    void ReportSomeCellsDestroyed(const Wall& wall) override;
    void ReportCompletelyDestroyed(const Wall& wall) override;
};

} // namespace tallowby::match3
