#pragma once

#include <vector>

#include "match3/boosters/jets/JetTarget.h"

namespace tallowby::match3 {

struct JetCell;
class MechApi;

/// Decides where one jet goes, from the marks that the round's mechs put on cells: goals first, then what may bring
/// goals, then obstacles. Jets spread out, because a cell draws only as many as it can use hits.
class JetTargeting {
public:
    /// Every cell is a candidate, so lists of that length serve each choice.
    void Reserve(const MechApi& api);
    void Load(MechApi& api, const IJetFinishController& finishController);

    /// Sets the destination, or else empties it and gives the ms to wait for a better target that is about to appear.
    /// A jet whose time is up neither waits nor changes its mind.
    int ChooseDestCellOrSetTimeout(JetTarget& dest, bool isTimeUp);
    /// Counts the jet in (1) or out (-1) on the cells that its landing would strike.
    void AddAimMarks(JetTarget dest, int delta);

private:
    void ResetTargets();
    /// Gives the wait that the marks call for, or 0.
    int GatherMarks();
    const std::vector<JetCell*>& AffectedCells(JetTarget center);
    JetTarget ChooseBestTarget();

    MechApi* _api = nullptr;
    const IJetFinishController* _finishController = nullptr;
    std::vector<JetTarget> _targets;
    std::vector<JetTarget> _bestTargets;
    std::vector<JetCell*> _affectedCells;
};

} // namespace tallowby::match3
