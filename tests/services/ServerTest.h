#pragma once

#include "support/SystemTest.h"
#include "support/TestServer.h"

namespace tallowby::test {

/// The system services and a running local server, with empty "shipped" and "hosted" folders for the test to fill.
class ServerTest : public SystemTest {
protected:
    static constexpr const char* KEY = "0123456789abcdef01234567";
    /// Nothing listens there.
    static constexpr const char* DEAD_HOST = "127.0.0.1:1";

    ServerTest() {
        folder.Write(
            "shipped/resources/GameConfiguration.json",
            fmt::format(R"({{"projectName": "corvetta", "server": {{"key": "{}"}}, "storage": {{"iterations": 4}}}})",
                        KEY));
        configuration::ConfigurationData::Replace(std::nullopt);
        local = std::make_unique<TestServer>();
    }

    /// Runs frames until the server has seen that many requests of this name.
    [[nodiscard]] bool RunUntilAsked(const std::string& name, int count = 1) {
        return RunUntil([&] { return local->traffic.Count(name) >= count; });
    }

    std::unique_ptr<TestServer> local;
};

} // namespace tallowby::test
