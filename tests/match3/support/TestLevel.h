#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

/// Writes a level file from a picture of its board, one character to a cell:
///
///     r y g b p   a tile of that colour         ?   a tile for the painter
///     .           an empty cell                 #   a disabled cell
///     - | B J C   a horizontal or vertical line, a bomb, a jet, a colour bomb
///
/// Any other character is an empty cell too; `Indexes` finds it, for the block of an element. The level starts with
/// 20 turns, a goal that is out of reach, and no generators.
class TestLevel {
public:
    TestLevel(std::initializer_list<std::string> rows) : TestLevel(std::vector<std::string>(rows)) {}
    explicit TestLevel(std::vector<std::string> rows);
    /// All cells left to the painter, with generators along the top.
    static TestLevel Plain(int rowCount, int colCount);

    TestLevel& Turns(int count) { return Block("turn", {{"count", count}}); }
    /// The first call replaces the goal that the level starts with.
    TestLevel& Goal(int mechId, int count, int subId = 0, int mode = 0);
    /// Generators of the five colours in every enabled cell of that row.
    TestLevel& Generators(int row = 0);
    /// Adds or replaces a block.
    TestLevel& Block(const std::string& id, nlohmann::json data);

    int Index(GridCell pos) const { return pos.row * static_cast<int>(_rows.front().size()) + pos.col; }
    /// Of the cells drawn with any of these characters.
    std::vector<int> Indexes(std::string_view characters) const;
    std::string Text() const;

    std::map<std::string, nlohmann::json> blocks;

private:
    std::vector<std::string> _rows;
    bool _hasOwnGoals = false;
};

} // namespace tallowby::match3
