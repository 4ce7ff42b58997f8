#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

/// One object of a scene: a place in the hierarchy, a transform, a rectangle and a list of components.
///
/// A node is owned by its parent; everyone else holds a `Ref`. Every node has an anchored rectangle. With the default
/// size of zero it changes nothing, so that away from the interface the anchored and the local position are the same.
class Node final : public Object {
public:
    explicit Node(std::string nodeName = {}) : name(std::move(nodeName)) {}
    ~Node() override;

    std::string name;
    /// From 0 to 31; cameras choose what they draw by layer.
    int layer = 0;

    // Hierarchy

    Ref<Node> Parent() const { return _parent; }
    /// In drawing order. Copy the list before doing anything that may add or move children.
    const std::vector<std::shared_ptr<Node>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Throws for a bad index.
    Ref<Node> Child(int index) const { return _children.at(index); }

    /// Adds an empty last child, on this node's layer.
    Ref<Node> CreateChild(std::string childName);
    /// Becomes the last child of `parent` (of the world's root, if empty), keeping its anchored position, local
    /// rotation and local scale. Does nothing if that is its parent already.
    void SetParent(const Ref<Node>& parent);
    /// The same, but stays where it is in the world, at the same size.
    void SetParentKeepingWorld(const Ref<Node>& parent);

    int SiblingIndex() const;
    /// Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// The node at a path of names such as "Panel/Title", where "." is this node and ".." its parent.
    Ref<Node> Find(std::string_view path);
    /// The nearest descendant of that name.
    Ref<Node> FindDescendant(std::string_view descendantName);
    /// Looks a path up as content means it: from this node, else from any descendant (nearest first), else in the
    /// same way from each ancestor in turn. So a name that is unique needs no path.
    Ref<Node> Resolve(std::string_view path);
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const Node& ancestor) const;
    /// The names from the top down to this node, for messages.
    std::string Path() const;

    void SetLayerRecursively(int newLayer);

    bool IsActive() const { return _active; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Removes the node and its children at the end of the frame.
    void Destroy();
    void DestroyChildren();

    // Components

    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }

    /// The first component that is a `T`, which may be a base class or an interface.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : _components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return {found, component->GetLifetime()};
        return {};
    }

    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }

    /// Searches this node and its descendants, active or not, depth first.
    template <class T>
    Ref<T> GetInChildren() const {
        Ref<T> found = Get<T>();
        for (size_t i = 0; !found && i < _children.size(); ++i)
            found = _children[i]->GetInChildren<T>();
        return found;
    }

    /// Every `T` on this node and its descendants, active or not, depth first.
    template <class T>
    std::vector<Ref<T>> GetAllInChildren() const {
        std::vector<Ref<T>> all;
        for (const auto& component : ComponentsInChildren())
            if (Ref<T> found = component.template As<T>())
                all.push_back(std::move(found));
        return all;
    }

    /// Searches this node and then its ancestors.
    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }

    // Transform

    /// The pivot's place relative to the parent's pivot.
    Vec3 LocalPosition() const { return _position + Vec3(AnchorPoint(), 0); }
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return _scale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
    Quat LocalRotation() const { return FromEuler(_euler); }
    void SetLocalRotation(Quat rotation) { SetLocalEuler(ToEuler(rotation)); }
    /// Degrees, each in [0, 360).
    Vec3 LocalEuler() const { return _euler; }
    void SetLocalEuler(Vec3 degrees);

    /// In the world.
    Vec3 Position() const { return WorldMatrix()[3]; }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 Euler() const { return ToEuler(Rotation()); }
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// The product of its own and its ancestors' scales.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    const Mat4& WorldMatrix() const;
    Vec3 LocalToWorld(Vec3 point) const { return WorldMatrix() * Vec4(point, 1); }
    /// An axis scaled to zero gives 0 along that axis.
    Vec3 WorldToLocal(Vec3 point) const;

    // Rectangle

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return _position; }
    void SetAnchoredPosition(Vec2 position);
    /// Fractions of the parent's rectangle, from its bottom-left corner.
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    /// A fraction of its own rectangle.
    Vec2 Pivot() const { return _pivot; }
    /// How much larger it is than the span of its anchors: its size, where the anchors meet.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const { return AnchorSpan() + _sizeDelta; }
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
    /// The bottom-left corner's offset from `AnchorMin`, and the top-right corner's from `AnchorMax`.
    Vec2 OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    /// In its own space, where the pivot is the origin.
    Rect LocalRect() const;
    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;

private:
    friend class Template;
    friend class World;

    void Attach(std::shared_ptr<Component> component);
    void Adopt(std::shared_ptr<Node> child);
    std::shared_ptr<Node> Detach();
    std::vector<Ref<Component>> ComponentsInChildren() const;
    void CollectComponents(std::vector<Ref<Component>>& components) const;

    /// Brings the subtree's activity in line with the flags, and tells its components.
    void RefreshActivity();
    void PropagateActivity(std::vector<Ref<Component>>& affected);
    void DestroyNow();
    void MarkTreeDestroyed();

    Vec2 AnchorSpan() const;
    Vec2 AnchorPoint() const;
    void InvalidateMatrix();

    Node* _parent = nullptr;
    std::vector<std::shared_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    bool _active = true;
    bool _activeInHierarchy = false;

    Vec3 _position{0};
    Vec3 _euler{0};
    Vec3 _scale{1};
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{0};

    mutable Mat4 _worldMatrix{1};
    /// When false, it is false for all descendants too.
    mutable bool _matrixValid = false;
};

} // namespace tallowby::platform
