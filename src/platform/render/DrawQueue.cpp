/*
 * Gathers the running drawables of the scene in paint order and draws them into a camera's
 * picture. `Visit` walks the tree and records items along with runs, which are stretches of
 * `_sorted` that move as one; `SortRuns` orders them and removes them again. `Collect` must come
 * before `Paint`, and the drawables must live until then, since items hold plain pointers.
 */
#include "platform/render/DrawQueue.h"

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/scene/World.h"

namespace tallowby::platform {

void DrawQueue::Collect() {
    _items.clear();
    _sorted.clear();
    Visit(World::Instance().Root(), {});
    SortRuns(0);
}

void DrawQueue::Visit(const Node& node, const DrawState& inherited) {
    DrawState state = inherited;
    if (node.layer != 0 && node.layer != state.layer) {
        state.layer = node.layer;
        if (node.layer != UI_LAYER)
            state.camera = nullptr;
    }
    // A pass of its own, so that a drawable gets the changes of components listed after it too.
    for (const auto& component : node.Components())
        if (component->IsRunning())
            component->ModifyDrawState(state);

    // Taken out of the state, so that the order applies to this group as a whole and not to groups
    // further down.
    const std::optional<int> groupOrder = std::exchange(state.groupOrder, std::nullopt);
    const size_t firstRun = _runs.size();
    const int firstItem = static_cast<int>(_items.size());

    for (const auto& component : node.Components()) {
        if (Drawable* drawable = component->IsRunning() ? component->AsDrawable() : nullptr) {
            const int index = static_cast<int>(_items.size());
            _items.push_back({drawable, state});
            _sorted.push_back(index);
            AddRun(node, state, drawable->sortingOrder, index);
        }
    }
    for (const auto& child : node.Children())
        if (child->IsActive())
            Visit(*child, state);

    if (groupOrder && _runs.size() > firstRun) {
        SortRuns(firstRun);
        // The sorted subtree becomes a single run, so nothing outside can be painted between its
        // parts. It is placed by the inherited state, as this node's own changes concern only what
        // is inside.
        AddRun(node, inherited, *groupOrder, firstItem);
    }
}

void DrawQueue::AddRun(const Node& node, const DrawState& state, int ownOrder, int begin) {
    const float depth = state.flatOrder ? 0 : node.WorldMatrix()[3].z;
    // NaN would break the strict ordering that the sort requires.
    _runs.push_back(
        {state.flatOrder.value_or(ownOrder), std::isnan(depth) ? 0 : depth, begin, static_cast<int>(_sorted.size())});
}

void DrawQueue::SortRuns(size_t firstRun) {
    const auto drawsEarlier = [](const Run& a, const Run& b) {
        if (a.order != b.order)
            return a.order < b.order;
        // Greater depth is drawn first, and equal runs keep the order of the visit.
        return a.depth != b.depth ? a.depth > b.depth : a.begin < b.begin;
    };
    const std::span runs = std::span(_runs).subspan(firstRun);
    if (!std::ranges::is_sorted(runs, drawsEarlier)) {
        // Taken before the sort, while the first run is still the one that begins the stretch.
        const auto destination = _sorted.begin() + runs.front().begin;
        std::ranges::sort(runs, drawsEarlier);
        _scratch.clear();
        for (const Run& run : runs)
            _scratch.insert(_scratch.end(), _sorted.begin() + run.begin, _sorted.begin() + run.end);
        std::ranges::copy(_scratch, destination);
    }
    _runs.resize(firstRun);
}

void DrawQueue::Paint(const Camera& camera, const Rect& target, Picture& picture) const {
    picture.worldToClip = camera.WorldToClip();
    picture.viewport = {glm::round(target.At(camera.viewport.min)), glm::round(target.At(camera.viewport.max))};
    picture.clearColor = camera.clearColor;
    picture.vertices.clear();
    picture.batches.clear();

    DrawList list(picture);
    for (const Item& item : Items())
        if (item.state.alpha > 0 && camera.Sees(item.state))
            Guarded([&] { list.Draw(*item.drawable, item.state); });
    Regroup(picture);
}

} // namespace tallowby::platform
