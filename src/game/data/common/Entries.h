#pragma once

#include <algorithm>
#include <functional>
#include <ranges>

namespace tallowby::game {

/// The entry of a stored list whose `key` member equals `value`, or null.
template <class Entries, class Value, class Key>
auto* FindEntry(Entries& entries, const Value& value, Key key) {
    const auto found = std::ranges::find(entries, value, key);
    return found == std::ranges::end(entries) ? nullptr : &*found;
}

/// As `FindEntry`, but appends an entry that has only that key when there is none. Give it a deque, whose entries
/// stay where they are, if the answer is to outlive the next addition.
template <class Entries, class Value, class Key>
auto& FindOrAddEntry(Entries& entries, const Value& value, Key key) {
    if (auto* found = FindEntry(entries, value, key))
        return *found;
    auto& added = entries.emplace_back();
    std::invoke(key, added) = value;
    return added;
}

} // namespace tallowby::game
