#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tallowby::match3 {

/// A set of the numbers 0 to size - 1, one bit each, walked in ascending order. Adding and removing cost nothing, and
/// a walk skips the gaps a word at a time, so it suits a few marked places among many.
class IndexSet {
public:
    /// Returned when no index is left.
    static constexpr std::size_t NONE = SIZE_MAX;

    /// Empties the set and makes room for the numbers below `size`.
    void Reset(std::size_t size) { _words.assign((size + WORD_BITS - 1) / WORD_BITS, 0); }

    void Add(std::size_t index) { _words[index / WORD_BITS] |= Bit(index); }
    void Remove(std::size_t index) { _words[index / WORD_BITS] &= ~Bit(index); }

    /// The smallest index in the set that is not below `from`, or `NONE`.
    std::size_t FindFrom(std::size_t from) const {
        std::size_t word = from / WORD_BITS;
        if (word >= _words.size())
            return NONE;
        std::uint64_t bits = _words[word] & (~std::uint64_t{0} << (from % WORD_BITS));
        while (bits == 0) {
            if (++word == _words.size())
                return NONE;
            bits = _words[word];
        }
        return word * WORD_BITS + static_cast<std::size_t>(std::countr_zero(bits));
    }

    /// Calls `visit` with each index in ascending order. An index that is added during the walk is visited too when it
    /// lies ahead of the current one, and one that is removed before its turn is not: the word is read again after each
    /// visit. The set must not be reset during the walk.
    template <class Visit>
    void ForEach(Visit visit) const {
        const std::uint64_t* const words = _words.data();
        const std::size_t wordCount = _words.size();
        for (std::size_t word = 0; word < wordCount; ++word)
            for (std::uint64_t bits = words[word]; bits != 0;) {
                const int bit = std::countr_zero(bits);
                visit(word * WORD_BITS + static_cast<std::size_t>(bit));
                bits = words[word] & (~std::uint64_t{0} << bit << 1);
            }
    }

private:
    static constexpr std::size_t WORD_BITS = 64;

    static std::uint64_t Bit(std::size_t index) { return std::uint64_t{1} << (index % WORD_BITS); }

    std::vector<std::uint64_t> _words;
};

} // namespace tallowby::match3
