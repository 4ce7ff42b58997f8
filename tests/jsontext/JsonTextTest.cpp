/*
 * Holds ParseJson against the JSON library's own parse: for the same text both must give the same
 * document or the same error message. A second test checks the depth limit that ParseJson adds.
 */
#include "jsontext/JsonText.h"

#include <functional>
#include <string>

namespace tallowby::jsontext {
namespace {

using Json = nlohmann::ordered_json;

/// The document as text, or the kind and message of the error that reading it gave.
std::string Outcome(const std::function<Json()>& read) {
    try {
        return read().dump();
    } catch (const Json::parse_error& error) {
        return std::string("parse error: ") + error.what();
    } catch (const Json::out_of_range& error) {
        return std::string("out of range: ") + error.what();
    }
}

// Past the two fixed members the names repeat from m0 to m6, so a count of 40 gives many doubled
// names but, with z and inner, only nine different ones.
std::string Members(int count, const std::string& last) {
    std::string text = R"({"z": 0, "inner": {"b": 1, "a": 2, "b": 3})";
    for (int n = 1; n < count; ++n)
        text += ", \"m" + std::to_string((count - n) % 7) + "\": " + std::to_string(n);
    return text + ", " + last + "}";
}

TEST(JsonText, ReadsWhatParseReadsAndFailsAsItFails) {
    // Past some size, objects are searched for doubled names another way.
    const std::string texts[]{
        Members(3, R"("z": 9)"),
        Members(40, R"("z": 9)"),
        Members(40, R"("inner": [1])"),
        R"({"a": {"x": 1}, "b": 0, "a": {"y": 2}})",
        R"([{"k": 1, "k": [2], "k": null}, 1.5e3, -0, "\u00e9", 18446744073709551616])",
        "\xEF\xBB\xBF{}",
        "",
        R"({"a": 1,})",
        R"({"a": 1} {})",
        R"(["\ud800"])",
        "[1e999]",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(Outcome([&] { return ParseJson(text, 64); }), Outcome([&] { return Json::parse(text); })) << text;

    const Json kept = ParseJson(Members(40, R"("z": 9)"), 64);
    // A doubled name keeps its first place and takes its last value: z stays in front with 9, and
    // b comes before a with 3.
    EXPECT_EQ(kept.begin().key(), "z");
    EXPECT_EQ(kept["z"], 9);
    EXPECT_EQ(kept["inner"].dump(), R"({"b":3,"a":2})");
    EXPECT_EQ(kept.size(), 9);
}

TEST(JsonText, RefusesNestingDeeperThanAsked) {
    // A bare value has depth 0, and each open object or array adds one.
    EXPECT_EQ(ParseJson("1", 0), 1);
    EXPECT_EQ(ParseJson(R"({"a": [[]]})", 3).dump(), R"({"a":[[]]})");
    EXPECT_THROW(ParseJson(R"({"a": [[]]})", 2), TooDeep);
    // The closed {} does not count towards its neighbour, which reaches depth 4 by itself.
    EXPECT_THROW(ParseJson(R"([{}, [{"a": {}}]])", 3), TooDeep);
    // The brackets are never closed, yet the depth must be reported and not the broken text.
    EXPECT_THROW(ParseJson(std::string(100'000, '['), 100), TooDeep);
}

} // namespace
} // namespace tallowby::jsontext
