/*
 * Appends fields to one string, with numbers going through a hexadecimal writer of fixed width.
 * The smart forms choose a short width where the value allows it and mark the longer ones with a
 * letter. As the text names no fields, widths, letters and order must match BaseReplayDataReader.
 */
#include "match3/core/replay/BaseReplayDataWriter.h"

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

namespace {

// Shifts out the digits the field can hold: 0x1F leaves 1 after one digit and does not fit. The
// 64-bit parameter keeps the shift by 32 for eight digits defined.
constexpr bool Fits(std::uint64_t value, int digitCount) {
    return value >> (4 * digitCount) == 0;
}

} // namespace

void BaseReplayDataWriter::WriteHexInt(int value, int digitCount) {
    // A negative value has its top bit set here, so it fits eight digits and throws in a narrower
    // field.
    const auto bits = static_cast<std::uint32_t>(value);
    if (!Fits(bits, digitCount))
        throw std::out_of_range("value");
    _text += fmt::format("{:0{}X}", bits, digitCount);
}

void BaseReplayDataWriter::WriteSmartByte(int value) {
    // So 10 is written as "A" and 31 as "Z1F".
    if (Fits(static_cast<std::uint32_t>(value), 1))
        return WriteHalfByte(value);
    WriteChar('Z');
    WriteByte(value);
}

void BaseReplayDataWriter::WriteSmartLongInt(int value) {
    int digitCount = 4;
    // The loop ends at eight digits at the latest, since a 32-bit value fits there.
    while (!Fits(static_cast<std::uint32_t>(value), digitCount))
        ++digitCount;
    if (digitCount > 4)
        WriteChar("WXYZ"[digitCount - 5]);
    WriteHexInt(value, digitCount);
}

void BaseReplayDataWriter::WriteFloat(float value) {
    WriteLongInt(M3Math::Round(value * 1e6f));
}

void BaseReplayDataWriter::WriteCellPos(GridCell pos) {
    WriteSmartByte(pos.row);
    WriteSmartByte(pos.col);
}

void BaseReplayDataWriter::WriteCellDir(GridDir dir) {
    // A direction that is not a main one becomes "0", which the reader takes only where the zero
    // direction is allowed.
    WriteChar("0RDLU"[dir.IsMain() ? dir.Id() : 0]);
}

void BaseReplayDataWriter::WriteCellOrient(GridOrient orient) {
    WriteChar("NHV"[orient.Id()]);
}

void BaseReplayDataWriter::WriteAdjCellPosPair(GridCell a, GridCell b) {
    // The second cell is stored only as a direction from the first, which can express nothing but
    // a neighbour.
    if (!a.IsAdjTo(b))
        throw std::invalid_argument("positions must be adjacent");
    WriteCellPos(a);
    WriteCellDir(GridDir::FromTo(a, b));
}

void BaseReplayDataWriter::WriteCellEdge(GridEdge edge) {
    WriteCellPos({edge.row, edge.col});
    WriteCellDir(edge.isVertical ? GridDir::DOWN : GridDir::RIGHT);
}

void BaseReplayDataWriter::WriteCollectionSize(std::size_t size, int digitCount) {
    // Checked before the cast to int, which could turn a huge size into a small one that seems to
    // fit.
    if (!Fits(size, digitCount))
        throw std::invalid_argument("collection size is too big");
    WriteHexInt(static_cast<int>(size), digitCount);
}

} // namespace tallowby::match3
