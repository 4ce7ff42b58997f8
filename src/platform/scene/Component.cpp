/*
 * Takes components through waking, enabling, disabling and retiring, and keeps the registry that
 * makes them by name or class. `Wake` only runs `OnWake`; `Refresh` has to follow to enable, and
 * it alone changes `_running`. State is set before each hook runs, so a hook may call back in, and
 * one that throws is not run again for the same change.
 */
#include "platform/scene/Component.h"

#include <map>
#include <stdexcept>
#include <typeindex>

#include "platform/core/Guarded.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace tallowby::platform {
namespace {

struct Registry {
    std::map<std::string_view, ComponentFactory> factories;
    std::map<std::type_index, std::string_view> names;

    // Built on first use, because components register during static initialisation, in no fixed
    // order between source files.
    static Registry& Get() {
        static Registry registry;
        return registry;
    }

    std::string_view NameOf(const std::type_info& type) const {
        const auto found = names.find(type);
        return found == names.end() ? "" : found->second;
    }
};

} // namespace

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

void Component::DestroyComponent() {
    // Only queued here; no hook runs yet.
    if (!IsDestroyed())
        World::Instance()._doomedComponents.emplace_back(this);
}

void Component::Wake() {
    if (_awake || _retired || !_node || !_node->IsActiveInHierarchy())
        return;
    _awake = true;
    Guarded([this] { OnWake(); });
}

void Component::Refresh() {
    const bool shouldRun = _awake && _enabled && !_retired && _node && _node->IsActiveInHierarchy();
    if (std::exchange(_running, shouldRun) == shouldRun)
        return;
    // `_listed` keeps a component that is switched off and on again from being entered twice.
    if (_running && !std::exchange(_listed, true))
        World::Instance()._running.emplace_back(this);
    Guarded([this] { _running ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    if (std::exchange(_retired, true))
        return;
    // With `_retired` set, this can only switch off, so `OnDisable` comes before `OnDestroy`.
    Refresh();
    if (_awake)
        Guarded([this] { OnDestroy(); });
}

bool RegisterComponent(std::string_view name, const std::type_info& type, ComponentFactory factory) {
    // The name is kept as a view and must outlive the registry, as the macro's literal does.
    if (!Registry::Get().factories.emplace(name, factory).second)
        throw std::logic_error("two components are named " + std::string(name));
    Registry::Get().names.emplace(type, name);
    return true;
}

std::shared_ptr<Component> MakeComponent(std::string_view name) {
    const auto found = Registry::Get().factories.find(name);
    return found == Registry::Get().factories.end() ? nullptr : found->second();
}

std::shared_ptr<Component> MakeComponent(const std::type_info& type) {
    return MakeComponent(Registry::Get().NameOf(type));
}

std::string_view ComponentName(const Component& component) {
    return Registry::Get().NameOf(typeid(component));
}

} // namespace tallowby::platform
