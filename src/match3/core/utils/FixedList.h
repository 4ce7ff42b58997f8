#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

namespace tallowby::match3 {

/// A short list that lives on the stack. Lists like this are made in the inner loops of the rules and the bot, so the
/// slots past its size are left unset and never copied.
template <class T, std::size_t CAPACITY>
class FixedList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "a fixed list holds pointers and numbers");

public:
    using value_type = T;
    using const_iterator = const T*;

    FixedList() = default;
    FixedList(const FixedList& other) : _size(other._size) { std::copy_n(other._items.data(), _size, _items.data()); }
    FixedList& operator=(const FixedList& other) {
        _size = other._size;
        std::copy_n(other._items.data(), _size, _items.data());
        return *this;
    }
    ~FixedList() = default;

    void push_back(const T& item) { _items.at(_size++) = item; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _size; }

private:
    std::array<T, CAPACITY> _items;
    std::size_t _size = 0;
};

} // namespace tallowby::match3
