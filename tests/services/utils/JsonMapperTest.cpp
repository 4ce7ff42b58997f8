/*
 * Checks how JsonMapper turns a JSON text into a struct and back, with one Map method serving both
 * directions. Sample lists its members there, and the cases give Parse partial, misfitting,
 * repeated and broken texts. They then compare the fields, the error messages or what ToText
 * writes.
 */
#include "services/utils/JsonMapper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tallowby {
namespace {

struct Sample {
    int count = 7;
    std::uint64_t time = 0;
    float ratio = 0;
    std::string name;
    std::optional<std::string> note;
    // Starts with an element, so that the parsed [2, 3] proves that a list replaces its default;
    // appending would give [1,2,3].
    std::vector<int> ids{1};

    void Map(JsonMapper& json) {
        // A dot leads into a nested object: "look.ratio" and "look.name" share one "look". ToText
        // follows the order of this chain.
        json("count", count)("time", time)("look.ratio", ratio)("look.name", name)("note", note)("ids", ids);
    }
};

TEST(JsonMapper, KeepsDefaultsForWhatIsMissingAndWritesInListedOrder) {
    // The time is 2^64 - 1, the largest that fits, which a signed or floating-point detour would
    // spoil.
    const auto sample = JsonMapper::Parse<Sample>(
        R"({"other": 1, "ids": [2, 3], "count": null, "look": {"ratio": 0.1}, "time": 18446744073709551615})");
    EXPECT_EQ(JsonMapper::ToText(sample),
              R"({"count":7,"time":18446744073709551615,"look":{"ratio":0.1,"name":""},"note":null,"ids":[2,3]})");
    EXPECT_EQ(JsonMapper::Parse<Sample>(R"({"note": ""})").note, "");
    // A lone 0xFF byte is not valid UTF-8, which nlohmann's dump refuses by default.
    EXPECT_NO_THROW(JsonMapper::ToText(Sample{.name = "\xFF"}));
}

TEST(JsonMapper, NamesTheMemberThatDoesNotFit) {
    const std::pair<const char*, const char*> faults[]{
        {"null", "expected an object"},
        {R"({"count": 2147483648})", "count: expected an integer"},
        {R"({"count": 1.5})", "count: expected an integer"},
        {R"({"time": -1})", "time: expected an integer"},
        {R"({"look": {"ratio": 1e300}})", "look: ratio: expected a number"},
        {R"({"look": []})", "look: expected an object"},
        {R"({"note": 5})", "note: expected a text"},
        {R"({"ids": {}})", "ids: expected a list"},
    };
    for (const auto& [text, message] : faults) {
        EXPECT_THAT([&] { JsonMapper::Parse<Sample>(text); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(message)));
    }
}

TEST(JsonMapper, ReadsAMemberNamedTwiceByItsLastValue) {
    std::string many = R"({"count": 1, "look": {"ratio": 0.5}, "note": "first")";
    for (int n = 0; n < 40; ++n)
        many += fmt::format(R"(, "other{}": {})", n, n);
    many += R"(, "look": {"name": "last"}, "count": 3})";
    const auto sample = JsonMapper::Parse<Sample>(many);
    EXPECT_EQ(sample.count, 3);
    // The later "look" replaces the earlier one whole, so 0.5 is gone and the default stands.
    EXPECT_EQ(sample.ratio, 0);
    EXPECT_EQ(sample.name, "last");
    EXPECT_EQ(sample.note, "first");
}

TEST(JsonMapper, RefusesATextThatIsNotJsonOrNestsTooDeeply) {
    EXPECT_THAT([] { JsonMapper::Parse<Sample>(R"({"count": 1,})"); },
                testing::ThrowsMessage<nlohmann::ordered_json::parse_error>(testing::HasSubstr("parse error")));
    const std::string deep = R"({"ids": )" + std::string(100, '[');
    EXPECT_THAT([&] { JsonMapper::Parse<Sample>(deep); },
                testing::ThrowsMessage<std::runtime_error>("the JSON nests too deeply"));
    // With the outer object this makes 100 levels, which pass the depth check and fail only at
    // "ids"; the 101 above do not.
    EXPECT_THAT([&] { JsonMapper::Parse<Sample>(R"({"ids": )" + std::string(99, '[') + std::string(99, ']') + "}"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("ids: ")));
}

} // namespace
} // namespace tallowby
