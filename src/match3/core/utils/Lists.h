#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace tallowby::match3 {

/// The model's sets are short vectors: they keep their order, which replays depend on, and allocate nothing once warm.
namespace Lists {

template <class List, class T>
bool Contains(const List& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// False when the item was there already.
template <class T>
bool AddOnce(std::vector<T>& list, const typename std::vector<T>::value_type& item) {
    if (Contains(list, item))
        return false;
    list.push_back(item);
    return true;
}

/// Removes the item's first occurrence, if any, and keeps the order of the rest.
template <class T, class Item>
void Remove(std::vector<T>& list, const Item& item) {
    if (const auto found = std::find(list.begin(), list.end(), item); found != list.end())
        list.erase(found);
}

/// Removes an item that the list holds at most once, and keeps the order of the rest. The search starts from the end,
/// which lies nearer on average to a tile that leaves a list of tiles in the order they came.
template <class T, class Item>
void RemoveUnique(std::vector<T>& list, const Item& item) {
    if (const auto found = std::find(list.rbegin(), list.rend(), item); found != list.rend())
        list.erase(std::next(found).base());
}

/// Ascending; items with equal keys keep their order.
template <class T, class Key>
void SortBy(std::vector<T>& list, Key key) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const T& a, const T& b) { return std::invoke(key, a) < std::invoke(key, b); });
}

} // namespace Lists

} // namespace tallowby::match3
