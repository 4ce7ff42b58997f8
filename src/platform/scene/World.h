#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {

class FrameLoop;
class Template;

/// Owns every live node, updates the running components and carries out destruction at the end of each frame.
///
/// A loaded scene is a child of the root, named after its template. Any other child of the root belongs to no scene
/// and stays until it is destroyed.
class World : public Singleton<World> {
public:
    explicit World(FrameLoop& loop);
    ~World();

    Node& Root() { return *_root; }

    /// Adds a scene to those already loaded.
    Ref<Node> LoadScene(const Template& scene);
    Ref<Node> FindScene(std::string_view name) { return _root->Find(name); }
    /// Takes effect at the end of the frame.
    void UnloadScene(std::string_view name);

    /// The first node of that name that is active in the hierarchy. It may be a path, such as "Panel/Title".
    Ref<Node> FindActive(std::string_view path);

    /// Destroys every node now. For shutdown only.
    void Clear();

private:
    friend class Component;
    friend class Node;

    void Update();
    void LateUpdate();
    void DestroyDoomed();

    std::shared_ptr<Node> _root = std::make_shared<Node>();
    /// In the order of enabling. Those that stopped running are dropped once a frame.
    std::vector<Ref<Component>> _running;
    std::vector<Ref<Node>> _doomedNodes;
    std::vector<Ref<Component>> _doomedComponents;
    std::vector<Subscription> _phases;
};

} // namespace tallowby::platform
