#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

/// Reads what `BaseReplayDataWriter` writes. Digits may be lower case; letters may not.
class BaseReplayDataReader {
public:
    /// The text has ended, or holds a character that the field does not accept.
    class ReadException : public std::runtime_error {
    public:
        ReadException() : std::runtime_error("reading error") {}
    };

    explicit BaseReplayDataReader(std::string_view text) : _rest(text) {}

    char ReadChar() { return ReadString(1).front(); }
    /// Takes the next character only when it is `c`.
    bool TryReadChar(char c);
    std::string_view ReadString(std::size_t length);
    int ReadHexInt(int digitCount);
    int ReadHalfByte() { return ReadHexInt(1); }
    int ReadByte() { return ReadHexInt(2); }
    int ReadWord() { return ReadHexInt(4); }
    int ReadLongInt() { return ReadHexInt(8); }
    int ReadSmartByte() { return TryReadChar('Z') ? ReadByte() : ReadHalfByte(); }
    int ReadSmartLongInt();
    bool ReadBool() { return ReadOneOf("FT") == 1; }
    float ReadFloat() { return static_cast<float>(ReadLongInt()) / 1e6f; }

    GridCell ReadCellPos() { return {ReadSmartByte(), ReadSmartByte()}; }
    GridDir ReadCellDir(bool zeroDirAllowed);
    GridOrient ReadCellOrient(bool noneOrientAllowed);
    std::pair<GridCell, GridCell> ReadAdjCellPosPair();
    GridEdge ReadCellEdge();

    template <class ReadItem>
    auto ReadSmallCollection(ReadItem readItem) {
        return ReadCollection(1, readItem);
    }
    template <class ReadItem>
    auto ReadMediumCollection(ReadItem readItem) {
        return ReadCollection(2, readItem);
    }
    template <class ReadItem>
    auto ReadLargeCollection(ReadItem readItem) {
        return ReadCollection(4, readItem);
    }

private:
    template <class ReadItem>
    auto ReadCollection(int countDigits, ReadItem readItem) {
        std::vector<decltype(readItem())> items;
        for (int left = ReadHexInt(countDigits); left > 0; --left)
            items.push_back(readItem());
        return items;
    }

    /// The next character's place among `letters`.
    int ReadOneOf(std::string_view letters);

    std::string_view _rest;
};

} // namespace tallowby::match3
