#include "match3/boosters/jets/JetTargeting.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "match3/boosters/jets/JetHitCellMarker.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/JetCell.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

namespace {

/// By `JetMarkKind`.
constexpr std::array<std::int64_t, 4> MARK_WEIGHTS{50000, 500, 100, 1};

} // namespace

void JetTargeting::Reserve(const MechApi& api) {
    const std::size_t targetCount =
        api.seaBattleMech ? api.seaBattleMech->SeaCells().size() : api.EnabledBoardCells().size();
    _targets.reserve(targetCount);
    _bestTargets.reserve(targetCount);
    _affectedCells.reserve(targetCount);
}

void JetTargeting::Load(MechApi& api, const IJetFinishController& finishController) {
    _api = &api;
    _finishController = &finishController;
}

int JetTargeting::ChooseDestCellOrSetTimeout(JetTarget& dest, bool isTimeUp) {
    ResetTargets();
    const int timeout = GatherMarks();
    if (dest && (isTimeUp || dest.Marks().HasMarks()))
        return 0;
    if (timeout > 0 && !isTimeUp) {
        dest = {};
        return timeout;
    }
    if (const JetTarget best = ChooseBestTarget())
        dest = best;
    else if (_targets.empty())
        throw std::runtime_error("unexpected error!");
    else if (!dest)
        dest = _api->random.ChooseFromList(_targets);
    return 0;
}

void JetTargeting::ResetTargets() {
    // Each jet's decision goes over every cell, so the marks are cleared in the same pass that lists them.
    const auto reset = [](JetCell& marks) { marks = {.aimMarkCount = marks.aimMarkCount}; };
    _targets.clear();
    if (_api->seaBattleMech) {
        for (SeaCell* seaCell : _api->seaBattleMech->SeaCells()) {
            _targets.push_back({.seaCell = seaCell});
            reset(seaCell->jetCell);
        }
    } else {
        for (BoardCell* cell : _api->EnabledBoardCells()) {
            _targets.push_back({.cell = cell});
            reset(cell->jetCell);
        }
    }
}

int JetTargeting::GatherMarks() {
    JetHitCellMarker goalSearch(JetMarkKind::GoalSearch);
    JetHitCellMarker goalAdvantage(JetMarkKind::GoalAdvantage, &goalSearch);
    JetHitCellMarker hindranceSearch(JetMarkKind::HindranceRemovalSearch);
    JetHitCellMarker hindranceRemoval(JetMarkKind::HindranceRemoval, &hindranceSearch);
    _api->goalMech->MarkJetHitCellsForRoundGoals(goalAdvantage);
    _api->MarkJetHitCellsForHindranceRemoval(hindranceRemoval);

    for (const JetHitCellMarker* marker : {&goalAdvantage, &goalSearch, &hindranceRemoval, &hindranceSearch}) {
        const auto isOnOffer = [marker](JetTarget target) {
            return target.Marks().IsFree() && target.Marks().MarkCount(marker->Kind()) > 0;
        };
        if (std::ranges::any_of(_targets, isOnOffer))
            break;
        if (marker->GetTimeout() > 0)
            return marker->GetTimeout();
    }
    return 0;
}

const std::vector<JetCell*>& JetTargeting::AffectedCells(JetTarget center) {
    _affectedCells.clear();
    _finishController->CollectAffectedCells(center, *_api, _affectedCells);
    return _affectedCells;
}

JetTarget JetTargeting::ChooseBestTarget() {
    _bestTargets.clear();
    std::int64_t bestRank = 1;
    for (JetTarget target : _targets) {
        JetCell& marks = target.Marks();
        if (!marks.HasMarks())
            continue;
        for (const JetCell* affected : AffectedCells(target))
            for (std::size_t kind = 0; kind < MARK_WEIGHTS.size(); ++kind)
                marks.rank += MARK_WEIGHTS[kind] * affected->markCounts[kind];
        if (!marks.IsFree())
            continue;
        if (marks.rank > bestRank) {
            bestRank = marks.rank;
            _bestTargets.clear();
        }
        if (marks.rank == bestRank)
            _bestTargets.push_back(target);
    }
    if (_bestTargets.empty())
        return {};
    return _bestTargets.size() == 1 ? _bestTargets.front() : _api->random.ChooseFromList(_bestTargets);
}

void JetTargeting::AddAimMarks(JetTarget dest, int delta) {
    for (JetCell* affected : AffectedCells(dest))
        affected->aimMarkCount += delta;
}

} // namespace tallowby::match3
