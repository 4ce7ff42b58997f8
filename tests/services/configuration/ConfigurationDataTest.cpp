/*
 * Parses small JSON configurations and checks which iteration counts come through unchanged and
 * the exact error text for the rest.
 */
#include "services/configuration/ConfigurationData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace tallowby::configuration {
namespace {

using testing::HasSubstr;

std::string WithRounds(const std::string& rounds) {
    // Doubled braces are fmt's escape for single ones, so only the innermost {} is filled. The
    // text goes in unquoted, which lets a case put any JSON value there: WithRounds("[1]") yields
    // "iterations": [1].
    return fmt::format(R"({{"projectName": "corvetta", "storage": {{"salt": "a3", "iterations": {}}}}})", rounds);
}

TEST(ConfigurationData, TakesOnlyKeyRoundsThatNeitherFailTheKeyNorHoldTheStart) {
    for (const int rounds : {1, 4, StorageData::MAX_ITERATIONS})
        EXPECT_EQ(ConfigurationData::Parse(WithRounds(std::to_string(rounds))).storage.iterations, rounds);
    // Each refusal gives the range of the rounds, whatever the file holds in their place.
    const std::pair<std::string, std::string> refusals[]{
        {WithRounds("0"), "0"},
        {WithRounds("-4"), "-4"},
        {WithRounds("1000001"), "1000001"},
        {WithRounds("2147483647"), "2147483647"},
        {WithRounds("1.5"), "1.5"},
        {WithRounds("1e3"), "1000.0"},
        {WithRounds(R"("10")"), R"("10")"},
        {WithRounds("true"), "true"},
        {WithRounds("[1]"), "array"},
        {WithRounds("null"), "null"},
        {R"({"storage": null})", "null"},
        {R"({"storage": {"salt": "a3"}})", "nothing"},
        {R"({"projectName": "corvetta"})", "nothing"},
    };
    // A refused number is echoed as JSON prints it: 1e3 is read as floating point, so it is
    // refused although its value is whole, and shows up as 1000.0. An array is named by its kind,
    // and an absent member reads "nothing", unlike an explicit null.
    for (const auto& [text, found] : refusals) {
        SCOPED_TRACE(text);
        EXPECT_THAT([&] { ConfigurationData::Parse(text); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
                        "storage: iterations: expected a whole number from 1 to 1000000, found " + found)));
    }
    EXPECT_THAT([] { ConfigurationData::Parse(R"({"storage": 5})"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("storage: expected an object, found 5")));
}

} // namespace
} // namespace tallowby::configuration
