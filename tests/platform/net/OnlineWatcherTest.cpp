#include "platform/net/OnlineWatcher.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/files/Descriptor.h"
#include "platform/net/HttpClient.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

/// A loopback port that takes connections, if `listening`, and never says a word; otherwise one that refuses them.
class QuietPort {
public:
    explicit QuietPort(bool listening) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof(address);
        bind(_socket.Get(), reinterpret_cast<sockaddr*>(&address), size);
        getsockname(_socket.Get(), reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        if (listening)
            listen(_socket.Get(), 8);
    }

    std::string Host() const { return fmt::format("127.0.0.1:{}", port); }

    int port = 0;

private:
    Descriptor _socket{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
};

class OnlineWatcherTest : public LoopTest {
protected:
    /// Frames as fast as the network allows, for at most `limit` seconds of the test's clock.
    bool RunUntilAnswered(double limit) {
        const Task<> answer = watcher.WaitForAnswer();
        for (double end = clock.Seconds() + limit; !answer.IsDone() && clock.Seconds() < end;) {
            RunFrames();
            http.WaitForNetwork(std::chrono::milliseconds(5));
        }
        return answer.IsDone();
    }

    HttpClient http;
    OnlineWatcher watcher;
    std::vector<bool> changes;
    Subscription subscription = watcher.statusChanged.Subscribe([this](bool online) { changes.push_back(online); });
};

TEST_F(OnlineWatcherTest, WithoutAHostItIsOfflineAtOnce) {
    watcher.Watch("");
    EXPECT_TRUE(watcher.WaitForAnswer().IsDone());
    EXPECT_FALSE(watcher.IsOnline());
}

TEST_F(OnlineWatcherTest, ARefusingOrSilentHostIsOfflineWithinAFewSecondsOfFrames) {
    for (const bool listening : {false, true}) {
        const QuietPort port(listening);
        watcher.Watch(port.Host());
        EXPECT_FALSE(watcher.WaitForAnswer().IsDone());
        EXPECT_TRUE(RunUntilAnswered(4)) << "listening: " << listening;
        EXPECT_FALSE(watcher.IsOnline());
    }
    EXPECT_THAT(changes, testing::ElementsAre());
}

TEST_F(OnlineWatcherTest, TimeThatTheGameWasHeldUpIsNotSpentOnTheProbe) {
    const QuietPort port(true);
    watcher.Watch(port.Host());
    // Eight frames ten seconds apart, as on a machine too busy to run the game, count for less than the probe has.
    for (int frame = 0; frame < 8; ++frame) {
        clock.Advance(10);
        loop.RunFrame();
        http.WaitForNetwork(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(watcher.WaitForAnswer().IsDone());
    EXPECT_TRUE(RunUntilAnswered(1));
    EXPECT_FALSE(watcher.IsOnline());
}

} // namespace
} // namespace tallowby::test
