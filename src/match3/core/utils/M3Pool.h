#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace tallowby::match3 {

/// A last-in-first-out pool that only grows. It owns every item it has made, at a stable address and untouched by
/// taking or releasing, so a stale task may still read a released item's id to learn that it is stale.
template <class T>
class M3Pool {
public:
    explicit M3Pool(std::size_t initialItemCount) { Populate(initialItemCount); }
    M3Pool(const M3Pool&) = delete;
    M3Pool& operator=(const M3Pool&) = delete;

    T& GetItem() {
        Populate(1);
        T* item = _freeItems.back();
        _freeItems.pop_back();
        return *item;
    }

    void ReleaseItem(T& item) { _freeItems.push_back(&item); }

    /// Makes items until that many are free.
    void Populate(std::size_t requiredItemCount) {
        while (_freeItems.size() < requiredItemCount)
            _freeItems.push_back(&_items.emplace_back());
    }

    bool HasFreeItem() const { return !_freeItems.empty(); }

    /// Every item made, free or taken.
    template <class Visit>
    void ForEachItem(Visit visit) {
        for (T& item : _items)
            visit(item);
    }

private:
    std::deque<T> _items;
    std::vector<T*> _freeItems;
};

} // namespace tallowby::match3
