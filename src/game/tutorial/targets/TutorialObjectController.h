#pragma once

#include <optional>

#include "game/data/library/TutorialStepLibrary.h"
#include "game/tutorial/gfx/TutorialArrow.h"
#include "game/tutorial/gfx/TutorialHider.h"

namespace tallowby::game {

/// Finds what one step points at. As it stands it serves a step that points at nothing.
///
/// Library data picks the kind, so any call may throw for a screen or an item that is not there.
class TutorialObjectController : public Object {
public:
    struct Arrow {
        Ref<Node> target;
        TutorialArrow::Placement placement;
    };

    /// Throws for an unknown kind, and for a parameter that does not parse.
    static std::shared_ptr<TutorialObjectController> Create(TutorialObject kind, const std::string& param);
    /// Whether the player has already done on their own what a step with this target asks for, such as buying the
    /// quest that it points at. Throws for a parameter that does not parse.
    static bool IsActionMadeAlready(TutorialObject kind, const std::string& param);

    /// Asked once a frame until the target can take the player's input. The rest is called only after that.
    virtual bool TryGetReady() { return true; }
    virtual bool LocksUiWhileWaiting() const { return false; }

    virtual std::vector<TutorialHiderHoleData> EnumerateHolesForHider() const { return {}; }
    virtual std::optional<Arrow> GetArrow() const { return std::nullopt; }
};

/// A controller that can also tell when the player has acted on its target.
class TutorialActionObjectController : public TutorialObjectController {
public:
    /// The action is made on the board rather than on a widget.
    virtual bool NeedNonUiInteractionForAction() const { return false; }
    /// The one widget that stays pressable, if any.
    virtual Ref<Node> NeededGuiObjectForAction() const { return nullptr; }

    virtual void BeginActionTracking() {}
    virtual bool IsActionDone() const = 0;
    virtual void EndActionTracking() {}
};

} // namespace tallowby::game
