/*
 * Reads fields off the front of a view that shrinks as characters are taken. Cells, directions and
 * edges are composed of the hexadecimal and single-letter reads, whose exceptions pass through to
 * the replay decoder.
 */
#include "match3/core/replay/BaseReplayDataReader.h"

#include <cstdint>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

// A mismatch consumes nothing, so another marker or field can be tried at the same place; the end
// of the text throws instead.
bool BaseReplayDataReader::TryReadChar(char c) {
    if (_rest.empty())
        throw ReadException();
    if (_rest.front() != c)
        return false;
    _rest.remove_prefix(1);
    return true;
}

std::string_view BaseReplayDataReader::ReadString(std::size_t length) {
    if (length > _rest.size())
        throw ReadException();
    const std::string_view text = _rest.substr(0, length);
    _rest.remove_prefix(length);
    return text;
}

int BaseReplayDataReader::ReadOneOf(std::string_view letters) {
    const std::size_t place = letters.find(ReadChar());
    if (place == std::string_view::npos)
        throw ReadException();
    return static_cast<int>(place);
}

int BaseReplayDataReader::ReadHexInt(int digitCount) {
    std::uint32_t bits = 0;
    for (int i = 0; i < digitCount; ++i) {
        const int place = ReadOneOf("0123456789ABCDEFabcdef");
        // Lower-case a to f stand at places 16 to 21, and taking off 6 gives them the values 10 to
        // 15.
        bits = bits * 16 + static_cast<std::uint32_t>(place < 16 ? place : place - 6);
    }
    return static_cast<int>(bits);
}

int BaseReplayDataReader::ReadSmartLongInt() {
    int digitCount = 5;
    // The markers announce 5, 6, 7 and 8 digits, so "W12345" gives 0x12345. None of them is a
    // hexadecimal digit, so they cannot be confused with a plain four-digit word.
    for (char marker : {'W', 'X', 'Y', 'Z'}) {
        if (TryReadChar(marker))
            return ReadHexInt(digitCount);
        ++digitCount;
    }
    return ReadWord();
}

GridDir BaseReplayDataReader::ReadCellDir(bool zeroDirAllowed) {
    // The letter's place is used as the index, so the letters must keep the order of MAIN_4_DIRS.
    return zeroDirAllowed && TryReadChar('0') ? GridDir::ZERO : GridDir::MAIN_4_DIRS[ReadOneOf("RDLU")];
}

GridOrient BaseReplayDataReader::ReadCellOrient(bool noneOrientAllowed) {
    // H and V stand at places 0 and 1 but have the ids 1 and 2, as in the writer's "NHV".
    return noneOrientAllowed && TryReadChar('N') ? GridOrient::NONE : GridOrient::FromId(ReadOneOf("HV") + 1);
}

std::pair<GridCell, GridCell> BaseReplayDataReader::ReadAdjCellPosPair() {
    const GridCell first = ReadCellPos();
    return {first, first.GetAdjCell(ReadCellDir(false))};
}

GridEdge BaseReplayDataReader::ReadCellEdge() {
    const GridCell pos = ReadCellPos();
    return {pos.TopLeftNode(), ReadCellDir(false).Orient() == GridOrient::VER};
}

} // namespace tallowby::match3
