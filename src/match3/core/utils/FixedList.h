#pragma once

#include <array>
#include <cstddef>

namespace tallowby::match3 {

/// A short list that lives on the stack.
template <class T, std::size_t CAPACITY>
class FixedList {
public:
    using value_type = T;
    using const_iterator = const T*;

    void push_back(const T& item) { _items.at(_size++) = item; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _size; }

private:
    std::array<T, CAPACITY> _items{};
    std::size_t _size = 0;
};

} // namespace tallowby::match3
