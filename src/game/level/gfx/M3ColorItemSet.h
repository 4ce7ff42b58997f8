#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "match3/core/BaseM3.h"

namespace tallowby::game {

/// One item for each of the model's tile colours, in the model's order.
template <class T>
class M3ColorItemSet {
public:
    /// `create` makes the item for a colour's name, such as "red". Items need not be movable, so they may be pools.
    template <std::invocable<const std::string&> Create>
    explicit M3ColorItemSet(Create create) {
        struct InPlace {
            operator T() const { return create(name); }
            Create& create;
            const std::string& name;
        };
        const match3::BaseM3& engine = *match3::BaseM3::Instance();
        for (const int colorId : engine.ColorIds())
            _items.emplace_back(InPlace{create, engine.FindColorById(colorId)->name});
    }

    T& operator[](int colorId) { return _items[IndexOf(colorId)]; }
    const T& operator[](int colorId) const { return _items[IndexOf(colorId)]; }

    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }

private:
    static size_t IndexOf(int colorId) {
        const auto& colorIds = match3::BaseM3::Instance()->ColorIds();
        const auto found = std::ranges::find(colorIds, colorId);
        if (found == colorIds.end())
            throw std::out_of_range("unknown colorId: " + std::to_string(colorId));
        return static_cast<size_t>(found - colorIds.begin());
    }

    std::deque<T> _items;
};

} // namespace tallowby::game
