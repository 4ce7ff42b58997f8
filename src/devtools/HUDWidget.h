#pragma once

#include <functional>
#include <string>

#include "devtools/HUDNode.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace tallowby::devtools {

/// The base of the HUD's panels. A widget is known to content alone, so most need no header; and it finds its
/// controls by the names of their nodes.
class HUDWidget : public Component {
public:
    /// The node that made it. Not yet set during `Initialize`.
    Ref<HUDNode> parentNode;

protected:
    virtual void Initialize() {}
    /// Every frame.
    virtual void Draw() {}
    virtual void OnDismiss() {}

    Node& Child(std::string_view name) const { return *GetNode().FindDescendant(name); }
    template <class T>
    T& Control(std::string_view name) const {
        return *Child(name).GetInChildren<T>();
    }
    Text& Label(std::string_view name) const { return Control<Text>(name); }
    InputField& Field(std::string_view name) const { return Control<InputField>(name); }
    void OnClick(std::string_view name, std::function<void()> handler);
    /// Makes the "Close" button switch the widget's toggle off.
    void HookCloseButton();

    /// Throws when the field does not hold a whole number.
    int RequireInt(std::string_view fieldName) const;

    /// Switches the widget's toggle off and closes the menu.
    void CloseHUD() const;

    static bool IsOnMainScreen();

    /// Calls `refresh` now, and then at that interval of scaled time until the widget is dismissed.
    Task<> Repeat(int milliseconds, std::function<void()> refresh);
    /// Cancelled when the widget is dismissed.
    CancellationToken Token() const { return _lifetime.Token(); }

private:
    void OnWake() final { Initialize(); }
    void OnUpdate() final { Draw(); }
    void OnDestroy() final;

    CancellationSource _lifetime;
};

} // namespace tallowby::devtools
