#pragma once

#include <functional>
#include <optional>

#include "game/tutorial/targets/TutorialObjectController.h"

namespace tallowby::game {

class GameButton;

/// Lights parts of a screen or window.
class AreasController final : public TutorialObjectController {
public:
    struct Area {
        Ref<Node> rect;
        const char* holeName;
    };
    using Areas = std::vector<Area>;

    /// `find` gives none while the screen or window is not ready.
    explicit AreasController(std::function<Areas()> find) : _find(std::move(find)) {}

    bool TryGetReady() override;
    std::vector<TutorialHiderHoleData> EnumerateHolesForHider() const override;

private:
    std::function<Areas()> _find;
    Areas _areas;
};

/// Points at a button once the interface takes presses, and waits for its click.
class ButtonController : public TutorialActionObjectController {
public:
    struct Target {
        Ref<GameButton> button;
        /// Takes the hole and the arrow, where the button's own rectangle should not.
        Ref<Node> rect;
        /// Where the arrow stands, when not where the controller was told.
        std::optional<TutorialArrow::Placement> arrow;
    };

    /// `find` gives no button while the screen or window is not ready.
    ButtonController(std::function<Target()> find, const char* holeName, TutorialArrow::Placement arrow)
        : _find(std::move(find)), _holeName(holeName), _arrow(arrow) {}

    bool TryGetReady() override;
    std::vector<TutorialHiderHoleData> EnumerateHolesForHider() const override;
    std::optional<Arrow> GetArrow() const override { return Arrow{_target.rect, _target.arrow.value_or(_arrow)}; }

    Ref<Node> NeededGuiObjectForAction() const override;
    void BeginActionTracking() override;
    bool IsActionDone() const override { return _isClicked; }

private:
    std::function<Target()> _find;
    const char* _holeName;
    TutorialArrow::Placement _arrow;
    Target _target;
    bool _isClicked = false;
};

} // namespace tallowby::game
