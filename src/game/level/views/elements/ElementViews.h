#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tallowby::game {

/// The views of one mech's elements, each found by the model object that it shows. They are kept in the order of
/// loading, so that a pass over all of them never depends on where the model's objects lie in memory.
template <class Model, class View>
class ElementViews {
public:
    template <class... Args>
    void Add(const Model& model, Args&&... args) {
        _views.emplace_back(&model, std::make_unique<View>(std::forward<Args>(args)...));
    }

    /// None for a model object that has no view, or whose view was removed.
    View* Find(const Model& model) const {
        const auto found = std::ranges::find(_views, &model, &Entry::first);
        return found == _views.end() ? nullptr : found->second.get();
    }

    void Remove(const Model& model) {
        std::erase_if(_views, [&](const Entry& entry) { return entry.first == &model; });
    }
    void Clear() { _views.clear(); }

    template <class Action>
    void ForEach(Action action) const {
        for (const auto& [model, view] : _views)
            action(*view);
    }

private:
    using Entry = std::pair<const Model*, std::unique_ptr<View>>;
    std::vector<Entry> _views;
};

} // namespace tallowby::game
