/*
 * Turns rows of characters into the JSON blocks of a level file. The constructor writes a complete
 * starting level, the setters edit or replace blocks and return the level for chaining, and Text
 * wraps the blocks into one file. Cells are numbered row by row from 0, disabled ones included,
 * and the blocks refer to cells by these numbers.
 */
#include "match3/support/TestLevel.h"

#include "match3/rules/MechId.h"

namespace tallowby::match3 {

using Json = nlohmann::json;

// Needs at least one row, and rows of equal length, or the running index and Index() would
// disagree. For {"r#", ".-"} the cells are 0, 2 and 3, a tile of colour 1 is at 0, noTiles gets 1
// and 2, and the line is at 3.
TestLevel::TestLevel(std::vector<std::string> rows) : _rows(std::move(rows)) {
    const int colCount = static_cast<int>(_rows.front().size());
    Json& board = blocks["board"] = {{"rowCount", _rows.size()}, {"colCount", colCount}};
    Json& simple = blocks["simple-tile"] = Json::object();
    int index = 0;
    for (const std::string& row : _rows) {
        for (char c : row) {
            if (c != '#')
                board["cells"].push_back(index);
            if (const auto color = std::string_view("?rygbp").find(c); color != std::string_view::npos)
                simple["tiles"].push_back({{"p", index}, {"c", color}});
            else if (const auto type = std::string_view("|-BJC").find(c); type != std::string_view::npos)
                blocks["boost-tile"]["tiles"].push_back(
                    {{"p", index}, {"t", type == 0 ? 1 : type}, {"o", type == 0 ? 2 : type == 1}});
            else
                simple["noTiles"].push_back(index);
            ++index;
        }
    }

    Json& generator = blocks["generator"];
    for (int colorId = 1; colorId <= 5; ++colorId) {
        generator["colors"].push_back(colorId);
        generator["tiles"].push_back({{"m", MechId::SIMPLE_TILE}, {"t", colorId}});
        generator["usuals"]["props"]["w"].push_back(1);
    }
    blocks["goal"]["goals"].push_back({{"smi", MechId::SIMPLE_TILE}, {"c", 9999}, {"si", 1}});
    Turns(20);
}

// Generators returns a reference to the temporary level, and the result is copied from it before
// the temporary goes.
TestLevel TestLevel::Plain(int rowCount, int colCount) {
    return TestLevel(std::vector(rowCount, std::string(colCount, '?'))).Generators();
}

TestLevel& TestLevel::Goal(int mechId, int count, int subId, int mode) {
    Json& goals = blocks["goal"]["goals"];
    // The flag flips on the first call, so later calls add to the goals instead of replacing them.
    if (!std::exchange(_hasOwnGoals, true))
        goals.clear();
    goals.push_back({{"smi", mechId}, {"c", count}, {"si", subId}, {"a", mode}});
    return *this;
}

TestLevel& TestLevel::Generators(int row) {
    for (int col = 0; col < std::ssize(_rows.at(row)); ++col)
        if (_rows[row][col] != '#')
            blocks["generator"]["usuals"]["poses"].push_back(Index({row, col}));
    return *this;
}

TestLevel& TestLevel::Block(const std::string& id, Json data) {
    blocks[id] = std::move(data);
    return *this;
}

std::vector<int> TestLevel::Indexes(std::string_view characters) const {
    std::vector<int> indexes;
    int index = 0;
    for (const std::string& row : _rows)
        for (char c : row) {
            if (characters.find(c) != std::string_view::npos)
                indexes.push_back(index);
            ++index;
        }
    return indexes;
}

std::string TestLevel::Text() const {
    Json file = {{"project", "corvetta"}, {"buildVer", 1}, {"buildCoreVer", 3}};
    // The data of a block goes in as a string of JSON text, not as a nested object.
    for (const auto& [id, data] : blocks)
        file["blocks"].push_back({{"id", id}, {"reqVer", id == "board" ? 3 : 1}, {"data", data.dump()}});
    return file.dump();
}

} // namespace tallowby::match3
