#pragma once

#include <vector>

#include "match3/core/board/BoardCell.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

struct JetCell;
class MechApi;

/// Where a jet can land: a board cell or, in a level with a sea zone, a sea cell. Empty when neither is set.
struct JetTarget {
    BoardCell* cell = nullptr;
    SeaCell* seaCell = nullptr;

    explicit operator bool() const { return cell || seaCell; }
    JetCell& Marks() const { return cell ? cell->jetCell : seaCell->jetCell; }

    /// Calls a function that takes either kind of cell.
    template <class Function>
    void Visit(Function function) const {
        cell ? function(*cell) : function(*seaCell);
    }

    bool operator==(const JetTarget&) const = default;
};

/// What a jet does where it lands.
class IJetFinishController {
public:
    virtual ~IJetFinishController() = default;

    /// A jet that strikes a single target flies to the middle of a ship.
    virtual bool IsSingleHitType() const = 0;
    virtual void PerformJetFinalEffect(JetTarget target, MechApi& api) = 0;
    /// Appends the records of the cells that a landing there would strike.
    virtual void CollectAffectedCells(JetTarget center, const MechApi& api, std::vector<JetCell*>& output) const = 0;
};

/// One strong hit on the target.
class SingleJetFinishController final : public IJetFinishController {
public:
    bool IsSingleHitType() const override { return true; }
    void PerformJetFinalEffect(JetTarget target, MechApi& api) override;
    void CollectAffectedCells(JetTarget center, const MechApi&, std::vector<JetCell*>& output) const override {
        output.push_back(&center.Marks());
    }
};

} // namespace tallowby::match3
