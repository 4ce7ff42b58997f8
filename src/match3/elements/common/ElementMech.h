#pragma once

#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/rules/Mech.h"
#include "match3/rules/goal/Goal.h"

namespace tallowby::match3 {

/// The base of every element that counts towards a goal. A level must have that goal, unless it is a sea battle.
class ElementMech : public Mech, public IGoalProvideMech {
public:
    int TryPostLoad(const BaseLevel& level) override;

    /// Null only in a sea battle.
    Goal* goal = nullptr;

protected:
    /// The start order of mechs that draw what their views show. It is after all rules, which have drawn by then.
    static constexpr int LOOKS_START_ORDER = 2000;

    template <class TBlock>
    const TBlock& GetBlock(const BaseLevel& level) const {
        return level.GetMech<BlockLevelMech<TBlock>>(id).block;
    }

    /// A goal that asks for only some of these elements fails the load.
    virtual bool NeedsGoalOfAll() const { return false; }
    /// Gives the loading code, and notes which mech it is about.
    static int FailLoad(int code, int mechId);
    /// `point` is where the counted item was.
    void CountGoal(GridPoint point);
};

} // namespace tallowby::match3
