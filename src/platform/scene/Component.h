#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/core/Object.h"

namespace tallowby::platform {

class Drawable;
class Fields;
class Node;
struct DrawState;

/// A piece of looks or behaviour, owned by its node.
///
/// Content names a component by its class name, given `REGISTER_COMPONENT(Chest);` in its source file, and sets the
/// fields that `Bind` lists. An error leaving one of the hooks is logged and ends only that call.
class Component : public Object {
public:
    /// Throws once the component has been destroyed.
    Node& GetNode() const { return *_node; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Whether it is enabled and its node is active in the hierarchy.
    bool IsRunning() const { return _running; }

    /// Removes this component alone, at the end of the frame.
    void DestroyComponent();

    /// Lists the serialised fields (see Fields.h). An override calls its base class's first; `Component`'s is empty.
    virtual void Bind(Fields&) {}
    /// Called after an animation has written to bound fields directly.
    virtual void OnFieldsChanged() {}

    /// Changes how this node and all below it are drawn (see Drawable.h).
    virtual void ModifyDrawState(DrawState&) const {}
    /// Spares the renderer a dynamic cast for every component in every frame.
    virtual Drawable* AsDrawable() { return nullptr; }

protected:
    /// The node is active in the hierarchy for the first time. Parents wake before their children, and everything
    /// activated together wakes before any of it is enabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Before the first update.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only for a component that woke. Its node and the node's children still exist.
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Template;
    friend class World;

    void Wake();
    /// Enables or disables it to match its flag and its node.
    void Refresh();
    /// Gives the last notices, ahead of being marked as destroyed.
    void Retire();

    Ref<Node> _node;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _running = false;
    bool _listed = false;
    bool _retired = false;
};

using ComponentFactory = std::shared_ptr<Component> (*)();

bool RegisterComponent(std::string_view name, const std::type_info& type, ComponentFactory factory);
/// Null for an unknown name.
std::shared_ptr<Component> MakeComponent(std::string_view name);
/// Null for a class that is not registered.
std::shared_ptr<Component> MakeComponent(const std::type_info& type);
/// The name that content knows a component by; empty for a class that is not registered.
std::string_view ComponentName(const Component& component);

#define REGISTER_COMPONENT(Type)                                                                                       \
    [[maybe_unused]] static const bool registeredComponent##Type = ::tallowby::platform::RegisterComponent(            \
        #Type, typeid(Type),                                                                                           \
        []() -> std::shared_ptr<::tallowby::platform::Component> { return std::make_shared<Type>(); })

} // namespace tallowby::platform
