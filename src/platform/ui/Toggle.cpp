/*
 * Flips a flag on each click that finds the widget interactable, and shows the flag by activating
 * the mark.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Toggle);

void Toggle::SetOn(bool isOn) {
    // The new state is stored before `changed` is raised, so a listener that reads `IsOn` sees it.
    if (std::exchange(_isOn, isOn) == isOn)
        return;
    ShowState();
    changed.Invoke(isOn);
}

void Toggle::Bind(Fields& fields) {
    Widget::Bind(fields);
    fields("isOn", _isOn).Optional("mark", _mark);
}

void Toggle::OnClick(const PointerEvent&) {
    if (IsInteractable())
        SetOn(!_isOn);
}

void Toggle::ShowState() {
    if (_mark)
        _mark->SetActive(_isOn);
}

} // namespace tallowby::platform
