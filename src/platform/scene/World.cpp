/*
 * Ties the node tree to the frame loop: three subscriptions run the component hooks in the update
 * phases and carry out pending destruction in the cleanup phase. Hooks may enable, create or
 * destroy things while these lists are being walked, so `_running` is walked by index and the
 * doomed lists are emptied before they are processed.
 */
#include "platform/scene/World.h"

#include "platform/async/FrameLoop.h"
#include "platform/scene/Template.h"

namespace tallowby::platform {
namespace {

// Tries the path from this node first, then from each active child, depth first. Inactive children
// are skipped whole, since nothing below them can be active in the hierarchy.
Ref<Node> FindActiveBelow(Node& node, std::string_view path) {
    if (Ref<Node> found = node.Find(path); found && found->IsActiveInHierarchy())
        return found;
    for (const auto& child : node.Children())
        if (Ref<Node> found = child->IsActive() ? FindActiveBelow(*child, path) : nullptr)
            return found;
    return {};
}

} // namespace

World::World(FrameLoop& loop) {
    _root->_activeInHierarchy = true;
    _phases.push_back(loop.On(Phase::Update).Subscribe([this] { Update(); }));
    _phases.push_back(loop.On(Phase::LateUpdate).Subscribe([this] { LateUpdate(); }));
    _phases.push_back(loop.On(Phase::Cleanup).Subscribe([this] { DestroyDoomed(); }));
}

World::~World() {
    Clear();
}

Ref<Node> World::LoadScene(const Template& scene) {
    const Ref<Node> node = scene.Instantiate(_root);
    // The copy takes the template's name in place of its own, because `FindScene` and
    // `UnloadScene` look it up by that.
    node->name = scene.name;
    return node;
}

void World::UnloadScene(std::string_view name) {
    if (const Ref<Node> scene = FindScene(name))
        scene->Destroy();
}

Ref<Node> World::FindActive(std::string_view path) {
    return FindActiveBelow(*_root, path);
}

void World::Clear() {
    // Tasks go first, while their scope guards still find the nodes; and again, for those that the hooks start.
    AbandonAllTasks();
    // Repeats because a hook that runs during destruction may add new nodes to the root.
    while (_root->ChildCount() > 0) {
        _root->DestroyChildren();
        DestroyDoomed();
    }
    AbandonAllTasks();
    // The loop outlives the world, and must not look at those tasks' waits again.
    if (FrameLoop* loop = FrameLoop::TryInstance())
        loop->ForgetWaits();
}

void World::Update() {
    std::erase_if(_running, [](const Ref<Component>& component) {
        if (component && !component->_running)
            component->_listed = false;
        return !component || !component->_listed;
    });

    // By index, since hooks add to the list.
    for (size_t i = 0; i < _running.size(); ++i)
        if (Component* component = _running[i].Get(); component && component->_running)
            if (!std::exchange(component->_started, true))
                Guarded([component] { component->OnStart(); });
    // A component enabled during this pass has not started yet, so it is skipped until the next
    // frame.
    for (size_t i = 0; i < _running.size(); ++i)
        if (Component* component = _running[i].Get(); component && component->_running && component->_started)
            Guarded([component] { component->OnUpdate(); });
}

void World::LateUpdate() {
    for (size_t i = 0; i < _running.size(); ++i)
        if (Component* component = _running[i].Get(); component && component->_running && component->_started)
            Guarded([component] { component->OnLateUpdate(); });
}

void World::DestroyDoomed() {
    while (!_doomedNodes.empty() || !_doomedComponents.empty()) {
        for (const Ref<Component>& doomed : std::exchange(_doomedComponents, {})) {
            if (!doomed)
                continue;
            // This pointer keeps the component alive after its node's list lets go of it, so that
            // it can still be marked destroyed.
            const auto component = std::static_pointer_cast<Component>(doomed->shared_from_this());
            component->Retire();
            std::erase(component->GetNode()._components, component);
            component->MarkDestroyed();
        }
        for (const Ref<Node>& node : std::exchange(_doomedNodes, {}))
            if (node)
                node->DestroyNow();
    }
}

} // namespace tallowby::platform
