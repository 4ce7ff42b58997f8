#include "game/tutorial/targets/InterfaceControllers.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/windows/WindowManager.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

bool AreasController::TryGetReady() {
    _areas = _find();
    return !_areas.empty();
}

std::vector<TutorialHiderHoleData> AreasController::EnumerateHolesForHider() const {
    std::vector<TutorialHiderHoleData> holes;
    for (const Area& area : _areas)
        holes.push_back(TutorialHiderHoleData::Create(*area.rect, area.holeName));
    return holes;
}

bool ButtonController::TryGetReady() {
    // An arrow at a button that cannot be pressed yet, as while a reward flies in, would be ignored by the press.
    if (!LocksUiWhileWaiting() && GlobalHiderController::Instance().IsLocked())
        return false;
    _target = _find();
    if (_target.button && !_target.rect)
        _target.rect = _target.button->GetNode();
    // Nor would a press reach a button under a window, as one opened just before the step began: the step waits,
    // holding nothing, until the player has closed it.
    if (const Ref<Window> window = WindowManager::Instance().TopWindow();
        _target.button && window && !LocksUiWhileWaiting() && !_target.button->GetNode().IsWithin(window->GetNode()))
        return false;
    return static_cast<bool>(_target.button);
}

std::vector<TutorialHiderHoleData> ButtonController::EnumerateHolesForHider() const {
    return {TutorialHiderHoleData::Create(*_target.rect, _holeName)};
}

Ref<Node> ButtonController::NeededGuiObjectForAction() const {
    return _target.button->GetNode();
}

void ButtonController::BeginActionTracking() {
    _target.button->AddClickListener(this, [this] { _isClicked = true; });
}

} // namespace tallowby::game
