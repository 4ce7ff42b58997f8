#pragma once

#include <optional>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/actions/BoostActionControllers.h"
#include "match3/core/grid/GridCell.h"
#include "match3/rules/Mech.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

class IBoostActionMechListener {
public:
    virtual ~IBoostActionMechListener() = default;
    virtual void OnShovelActionStart(GridCell) {}
    virtual void OnShovelActionStart(const Ship&) {}
    /// Where the middle of the swept row meets the board's left edge.
    virtual void OnSaberActionStart(GridPoint) {}
    /// The drop starts at that cell after `waitTime` ms.
    virtual void OnAnchorActionStart(GridCell /*firstPos*/, int /*waitTime*/) {}
    virtual void OnUsedBoostComplete() {}
};

/// The shovel, the saber and the anchor. None spends a turn or locks input. Using one in a time level raises.
class BoostActionMech : public Mech {
public:
    bool TryPerformBoostAction(BoostActionType actionType, GridCell actionPos);
    bool TryPerformBoostActionAtSea(BoostActionType actionType, SemiCell actionPos);
    bool TestPosSuitedForTriggerBoost(std::optional<GridCell> pos) const;
    /// A saber or an anchor is under way, which bars all tools.
    bool EffectInProgress() const { return _saberController.IsSweeping() || _anchorController.IsSweeping(); }

    IBoostActionMechListener* listener = nullptr;

private:
    bool AllowsBoostActions() const;
    BoostActionController& GetActionControllerByType(BoostActionType actionType);

    ShovelBoostActionController _shovelController{*this};
    SaberBoostActionController _saberController{*this};
    AnchorBoostActionController _anchorController{*this};
};

} // namespace tallowby::match3
