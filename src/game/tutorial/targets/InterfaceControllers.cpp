#include "game/tutorial/targets/InterfaceControllers.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/input/GlobalHiderController.h"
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
