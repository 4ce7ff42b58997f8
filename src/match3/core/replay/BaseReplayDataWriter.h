#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

/// Writes the fields of a replay text: upper-case hexadecimal digits and a few marker letters, with no separators.
/// A value that does not fit its field throws.
class BaseReplayDataWriter {
public:
    const std::string& GetResult() const { return _text; }

    void WriteChar(char c) { _text += c; }
    void WriteString(std::string_view text) { _text += text; }
    /// Eight digits take any value, a negative one as its two's complement.
    void WriteHexInt(int value, int digitCount);
    void WriteHalfByte(int value) { WriteHexInt(value, 1); }
    void WriteByte(int value) { WriteHexInt(value, 2); }
    void WriteWord(int value) { WriteHexInt(value, 4); }
    void WriteLongInt(int value) { WriteHexInt(value, 8); }
    /// One digit, or "Z" and two.
    void WriteSmartByte(int value);
    /// Four digits, or "W", "X", "Y" or "Z" and five to eight.
    void WriteSmartLongInt(int value);
    void WriteBool(bool value) { WriteChar(value ? 'T' : 'F'); }
    /// In millionths.
    void WriteFloat(float value);

    void WriteCellPos(GridCell pos);
    void WriteCellDir(GridDir dir);
    void WriteCellOrient(GridOrient orient);
    void WriteAdjCellPosPair(GridCell a, GridCell b);
    void WriteCellEdge(GridEdge edge);

    /// The count, in one, two or four digits, then the items.
    template <class T, class WriteItem>
    void WriteSmallCollection(const std::vector<T>& items, WriteItem writeItem) {
        WriteCollection(items, 1, writeItem);
    }
    template <class T, class WriteItem>
    void WriteMediumCollection(const std::vector<T>& items, WriteItem writeItem) {
        WriteCollection(items, 2, writeItem);
    }
    template <class T, class WriteItem>
    void WriteLargeCollection(const std::vector<T>& items, WriteItem writeItem) {
        WriteCollection(items, 4, writeItem);
    }

private:
    template <class T, class WriteItem>
    void WriteCollection(const std::vector<T>& items, int countDigits, WriteItem writeItem) {
        WriteCollectionSize(items.size(), countDigits);
        for (const T& item : items)
            writeItem(item);
    }

    void WriteCollectionSize(std::size_t size, int digitCount);

    std::string _text;
};

} // namespace tallowby::match3
