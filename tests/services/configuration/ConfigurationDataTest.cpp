#include "services/configuration/ConfigurationData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace tallowby::configuration {
namespace {

using testing::HasSubstr;

std::string WithRounds(long long rounds) {
    return fmt::format(R"({{"projectName": "corvetta", "storage": {{"salt": "a3", "iterations": {}}}}})", rounds);
}

TEST(ConfigurationData, TakesOnlyKeyRoundsThatNeitherFailTheKeyNorHoldTheStart) {
    for (const int rounds : {1, 4, StorageData::MAX_ITERATIONS})
        EXPECT_EQ(ConfigurationData::Parse(WithRounds(rounds)).storage.iterations, rounds);
    // Left out, it is 0 as well.
    for (const std::string& text : {WithRounds(0), WithRounds(-4), WithRounds(StorageData::MAX_ITERATIONS + 1),
                                    WithRounds(2147483647), std::string(R"({"storage": {"salt": "a3"}})")}) {
        SCOPED_TRACE(text);
        EXPECT_THAT([&] { ConfigurationData::Parse(text); },
                    testing::ThrowsMessage<std::runtime_error>(
                        HasSubstr("storage: iterations: expected a whole number from 1 to 1000000")));
    }
}

} // namespace
} // namespace tallowby::configuration
