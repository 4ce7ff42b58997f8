#pragma once

#include "platform/ui/Widget.h"

namespace tallowby::platform {

/// A check box. Fields: `isOn`, `mark` (a node that is active while it is on), and those of `Widget`.
class Toggle : public Widget {
public:
    bool IsOn() const { return _isOn; }
    /// Raises `changed` if that is a change.
    void SetOn(bool isOn);

    void Bind(Fields& fields) override;

    Event<bool> changed;

private:
    void OnEnable() override { ShowState(); }
    void OnClick(const PointerEvent&) override;
    void ShowState();

    bool _isOn = false;
    Ref<Node> _mark;
};

} // namespace tallowby::platform
