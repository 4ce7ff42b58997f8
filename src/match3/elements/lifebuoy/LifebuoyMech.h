#pragma once

#include <vector>

#include "match3/elements/common/PatchMech.h"

namespace tallowby::match3 {

/// Each of its cells starts with `hasLifebuoy`.
class LifebuoyStand : public PatchElement {};

class ILifebuoyMechListener {
public:
    virtual ~ILifebuoyMechListener() = default;
    virtual void OnStandBuoyRemoved(const LifebuoyStand&, BoardCell&) {}
    /// One ring, which has left the stand's cells; the goal is counted next.
    virtual void OnStandCellsDestroyed(const LifebuoyStand&, const std::vector<BoardCell*>&) {}
    virtual void OnStandSomeCellsDestroyed(const LifebuoyStand&) {}
    /// It has left the list.
    virtual void OnStandCompletelyDestroyed(const LifebuoyStand&) {}
};

struct LifebuoyBlock : PatchesBlock {
    void Read(const JsonRecord& record) override { ReadList(record, "stands"); }
};

/// A stand collapses once every one of its cells has been hit.
class LifebuoyMech final : public PatchMech<LifebuoyStand> {
public:
    using BlockData = LifebuoyBlock;

    LifebuoyMech() : PatchMech(&BoardCell::lifebuoyStand) {}

    void Load(const BaseLevel& level) override;

    const std::vector<LifebuoyStand*>& Stands() const { return Elements(); }

    ILifebuoyMechListener* listener = nullptr;

private:
    void Damage(LifebuoyStand& stand, BoardCell& cell, const Hit& hit) override;
    void MarkElement(IJetHitCellMarker& marker, LifebuoyStand& stand) override;
    void ReportCellsDestroyed(const LifebuoyStand& stand, const std::vector<BoardCell*>& cells) override;
    void ReportSomeCellsDestroyed(const LifebuoyStand& stand) override;
    void ReportCompletelyDestroyed(const LifebuoyStand& stand) override;
};

} // namespace tallowby::match3
