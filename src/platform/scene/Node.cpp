/*
 * Keeps the node tree: a parent owns its children through shared pointers, and each child points
 * back with a raw one. Moving or switching a node goes through `RefreshActivity`, which settles
 * the flags of the subtree before it calls the components. Transforms and rectangles are stored
 * relative to the parent. Changing them only marks matrices stale, and `WorldMatrix` rebuilds them
 * when asked. `Destroy` merely queues a node with the world, while `DestroyNow` retires the
 * components, unlinks the node and marks the subtree.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/World.h"

namespace tallowby::platform {
namespace {

/// Division in which a zero divisor gives `fallback`.
Vec3 Divide(Vec3 value, Vec3 divisor, Vec3 fallback) {
    // Axis by axis: (6, 5, 3) over (2, 0, 1) with fallback (9, 9, 9) gives (3, 9, 3).
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] == 0 ? fallback[axis] : value[axis] / divisor[axis];
    return value;
}

/// Visits `top` and its descendants, level by level, until `search` finds something.
template <class Search>
Ref<Node> SearchBreadthFirst(Node& top, Search search) {
    // Walked by index because the queue grows inside the loop, which would invalidate iterators.
    std::vector<Node*> queue{&top};
    for (size_t i = 0; i < queue.size(); ++i) {
        if (Ref<Node> found = search(*queue[i]))
            return found;
        for (const auto& child : queue[i]->Children())
            queue.push_back(child.get());
    }
    return {};
}

} // namespace

Node::~Node() {
    // Children and components may outlive this node if someone still shares them, so they must be
    // marked and lose their link upwards.
    MarkTreeDestroyed();
}

Ref<Node> Node::CreateChild(std::string childName) {
    const auto child = std::make_shared<Node>(std::move(childName));
    child->layer = layer;
    Adopt(child);
    child->RefreshActivity();
    return child;
}

void Node::SetParent(const Ref<Node>& parent) {
    Node& target = parent ? *parent : World::Instance().Root();
    if (&target == _parent)
        return;
    // A node without a parent cannot be moved, and a target inside this node's own subtree would
    // close a cycle.
    if (!_parent || target.IsWithin(*this))
        throw std::logic_error("cannot move \"" + Path() + "\" below \"" + target.Path() + '"');
    target.Adopt(Detach());
    RefreshActivity();
}

void Node::SetParentKeepingWorld(const Ref<Node>& parent) {
    // All four depend on the parent, so they are taken before the move.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    const Vec2 size = Size();

    SetParent(parent);
    SetSize(size);
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 6 below a parent scaled by 2 becomes a local 3. Where the parent's scale is
    // 0, the local scale stays as it was.
    SetLocalScale(Divide(scale, _parent->WorldScale(), _scale));
}

int Node::SiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    const auto siblings = _parent->_children.begin();
    const auto from = siblings + SiblingIndex();
    const auto to = siblings + std::clamp(index, 0, _parent->ChildCount() - 1);
    // The nodes in between shift by one place. In A B C D, moving A to 2 gives B C A D, and moving
    // D to 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

void Node::SetAsLastSibling() {
    if (_parent)
        SetSiblingIndex(_parent->ChildCount() - 1);
}

// Takes one step and recurses with the rest. An empty step stays on the node, so "A//B" equals
// "A/B". Among children of the same name the first wins, and a missing step gives null.
Ref<Node> Node::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);

    Node* next = nullptr;
    if (step.empty() || step == ".") {
        next = this;
    } else if (step == "..") {
        next = _parent;
    } else {
        const auto child = std::ranges::find_if(_children, [&](const auto& node) { return node->name == step; });
        next = child == _children.end() ? nullptr : child->get();
    }
    return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
}

Ref<Node> Node::FindDescendant(std::string_view descendantName) {
    // Each visited node tries the path on its own children, so "Panel/Title" can begin at any
    // level.
    return SearchBreadthFirst(*this, [&](Node& node) { return node.Find(descendantName); });
}

Ref<Node> Node::Resolve(std::string_view path) {
    if (path.starts_with('.'))
        return Find(path);
    if (Ref<Node> found = FindDescendant(path))
        return found;
    if (_parent)
        return _parent->Resolve(path);
    // The descendant search looks only below a node, so the topmost node's own name is compared
    // here.
    return name == path ? this : nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

std::string Node::Path() const {
    const std::string above = _parent ? _parent->Path() : "";
    // A nameless top node adds no leading slash.
    return above.empty() ? name : above + '/' + name;
}

void Node::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (const auto& child : _children)
        child->SetLayerRecursively(newLayer);
}

void Node::SetActive(bool active) {
    if (std::exchange(_active, active) != active)
        RefreshActivity();
}

void Node::Destroy() {
    // The node stays in its parent's list for now, so `DestroyChildren` can loop over that list
    // undisturbed.
    if (World* world = World::TryInstance())
        world->_doomedNodes.emplace_back(this);
}

void Node::DestroyChildren() {
    for (const auto& child : _children)
        child->Destroy();
}

void Node::Attach(std::shared_ptr<Component> component) {
    // The node is set and the component listed before its hooks can run. The parameter keeps it
    // alive through both calls.
    component->_node = this;
    _components.push_back(component);
    component->Wake();
    component->Refresh();
}

void Node::Adopt(std::shared_ptr<Node> child) {
    // Activity is left alone, so a caller that puts the child into a live tree must call
    // `RefreshActivity` afterwards.
    child->_parent = this;
    child->InvalidateMatrix();
    _children.push_back(std::move(child));
}

std::shared_ptr<Node> Node::Detach() {
    // Needs a parent. The owning pointer is moved out before the erase, or the node could be freed
    // here.
    const auto place = _parent->_children.begin() + SiblingIndex();
    auto self = std::move(*place);
    _parent->_children.erase(place);
    _parent = nullptr;
    return self;
}

std::vector<Ref<Component>> Node::ComponentsInChildren() const {
    std::vector<Ref<Component>> components;
    CollectComponents(components);
    return components;
}

void Node::CollectComponents(std::vector<Ref<Component>>& components) const {
    components.insert(components.end(), _components.begin(), _components.end());
    for (const auto& child : _children)
        child->CollectComponents(components);
}

void Node::RefreshActivity() {
    // All flags are settled before any hook runs, since hooks may switch and move nodes again.
    std::vector<Ref<Component>> affected;
    PropagateActivity(affected);
    // The whole list is woken before the first refresh. References that earlier calls have left
    // empty are skipped.
    for (const auto& component : affected)
        if (component)
            component->Wake();
    for (const auto& component : affected)
        if (component)
            component->Refresh();
}

void Node::PropagateActivity(std::vector<Ref<Component>>& affected) {
    const bool active = _active && _parent && _parent->_activeInHierarchy;
    // Descendants depend on this flag and their own, so if it has not changed, nothing below needs
    // a visit.
    if (std::exchange(_activeInHierarchy, active) == active)
        return;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (const auto& child : _children)
        child->PropagateActivity(affected);
}

void Node::DestroyNow() {
    // Deactivation comes first, while the subtree is still linked and its components are not yet
    // retired.
    SetActive(false);
    // A hook may rescue a child by moving it elsewhere.
    for (const auto& component : ComponentsInChildren())
        if (component && component->GetNode().IsWithin(*this))
            component->Retire();
    // Holds the node until the function ends, since the parent's owning pointer is gone after
    // `Detach`.
    const auto self = _parent ? Detach() : nullptr;
    MarkTreeDestroyed();
}

void Node::MarkTreeDestroyed() {
    MarkDestroyed();
    _parent = nullptr;
    _activeInHierarchy = false;
    for (const auto& component : _components)
        component->MarkDestroyed();
    for (const auto& child : _children)
        if (!child->IsDestroyed())
            child->MarkTreeDestroyed();
}

void Node::SetLocalPosition(Vec3 position) {
    // `_position` is the offset from the anchors. With anchors at (0, 0) in a 200 by 100 parent
    // whose pivot is its centre, the anchor point is (-100, -50), so local (0, 0) is stored as
    // (100, 50).
    _position = position - Vec3(AnchorPoint(), 0);
    InvalidateMatrix();
}

void Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale)
        InvalidateMatrix();
}

void Node::SetLocalEuler(Vec3 degrees) {
    _euler = {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
    InvalidateMatrix();
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->WorldToLocal(position) : position);
}

Quat Node::Rotation() const {
    return _parent ? _parent->Rotation() * LocalRotation() : LocalRotation();
}

void Node::SetRotation(Quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

Vec3 Node::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

const Mat4& Node::WorldMatrix() const {
    if (!_matrixValid) {
        // Scaling the rotation's columns makes a point scale first, then rotate, then move.
        Mat4 local = _euler == Vec3(0) ? Mat4(1) : glm::mat4_cast(LocalRotation());
        for (int axis = 0; axis < 3; ++axis)
            local[axis] *= _scale[axis];
        local[3] = Vec4(LocalPosition(), 1);
        // Asking the parent first makes every ancestor valid before this node, which keeps the
        // rule stated at `_matrixValid`.
        _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
        _matrixValid = true;
    }
    return _worldMatrix;
}

Vec3 Node::WorldToLocal(Vec3 point) const {
    // Undone step by step rather than by an inverse matrix, which a flat scale such as (1, 1, 0) does not have.
    const Vec3 inParent = _parent ? _parent->WorldToLocal(point) : point;
    // Position, rotation and scale are undone in the reverse of the order in which `WorldMatrix`
    // applies them.
    return Divide(glm::inverse(LocalRotation()) * (inParent - LocalPosition()), _scale, Vec3(0));
}

void Node::SetAnchoredPosition(Vec2 position) {
    if (position == AnchoredPosition())
        return;
    _position = Vec3(position, _position.z);
    InvalidateMatrix();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax)
        return;
    _anchorMin = min;
    _anchorMax = max;
    InvalidateMatrix();
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
    // The node's own matrix ignores its size, but children anchored to its rectangle may move.
    if (std::exchange(_sizeDelta, sizeDelta) != sizeDelta)
        InvalidateMatrix();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // Size goes first because the next line reads it. Offsets (10, 10) and (50, 30) with a centred
    // pivot give size delta (40, 20) and position (30, 20).
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + _sizeDelta * _pivot);
}

Rect Node::LocalRect() const {
    const Vec2 size = Size();
    return {-size * _pivot, size * (1.0f - _pivot)};
}

std::array<Vec3, 4> Node::WorldCorners() const {
    const auto [min, max] = LocalRect();
    return {LocalToWorld({min.x, min.y, 0}), LocalToWorld({min.x, max.y, 0}), LocalToWorld({max.x, max.y, 0}),
            LocalToWorld({max.x, min.y, 0})};
}

Vec2 Node::AnchorSpan() const {
    // Anchors from 0 to 1 in a parent 200 wide span 200, so a size delta of -20 makes the width
    // 180. Where the anchors meet, the climb through the parents' sizes is spared.
    return _parent && _anchorMin != _anchorMax ? _parent->Size() * (_anchorMax - _anchorMin) : Vec2(0);
}

Vec2 Node::AnchorPoint() const {
    if (!_parent)
        return Vec2(0);
    const Vec2 fromParentPivot = _anchorMin + (_anchorMax - _anchorMin) * _pivot - _parent->_pivot;
    return fromParentPivot == Vec2(0) ? fromParentPivot : _parent->Size() * fromParentPivot;
}

void Node::InvalidateMatrix() {
    // A stale node has only stale descendants, so the walk can stop here.
    if (!std::exchange(_matrixValid, false))
        return;
    for (const auto& child : _children)
        child->InvalidateMatrix();
}

} // namespace tallowby::platform
