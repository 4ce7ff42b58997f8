#pragma once

#include <ranges>
#include <vector>

#include "platform/render/Drawable.h"

namespace tallowby::platform {

struct Picture;

/// The world's running drawables in drawing order, for all cameras at once. It holds plain pointers, so it is good
/// only until the scene next changes.
class DrawQueue {
public:
    struct Item {
        Drawable* drawable;
        DrawState state;
    };

    /// Walks the active nodes of the world anew.
    void Collect();

    /// From back to front. Invisible ones are listed too, as they may still catch presses.
    auto Items() const {
        return _sorted | std::views::transform([this](int index) -> const Item& { return _items[index]; });
    }

    /// Replaces `picture` by what `camera` sees, for a target of which `target` is the whole, in pixels.
    void Paint(const Camera& camera, const Rect& target, Picture& picture) const;

private:
    /// A stretch of `_sorted` that moves as one: a single drawable or a finished sorting group.
    struct Run {
        int order;
        float depth;
        int begin;
        int end;
    };

    void Visit(const Node& node, const DrawState& inherited);
    void AddRun(const Node& node, const DrawState& state, int ownOrder, int begin);
    /// Sorts the runs from `firstRun` on and takes them off the list.
    void SortRuns(size_t firstRun);

    std::vector<Item> _items;
    std::vector<int> _sorted;
    std::vector<Run> _runs;
    std::vector<int> _scratch;
};

} // namespace tallowby::platform
