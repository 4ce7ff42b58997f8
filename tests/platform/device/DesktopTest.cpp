/*
 * Runs the desktop's device, crash report and UDP client against the real system: environment
 * variables, a child process and loopback sockets. Much of what is checked happens in another
 * process or thread, so those tests poll with Eventually instead of expecting a result at once.
 */
#include <array>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include "platform/core/ScopeGuard.h"
#include "platform/device/CrashReport.h"
#include "platform/device/DesktopDevice.h"
#include "platform/files/Files.h"
#include "platform/net/UdpClient.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

using namespace std::chrono_literals;

// Tries up to 1000 times, 10 ms apart, so it gives up after 10 s or a little more. The condition
// runs anew at each try and may have effects, as the one that sends a datagram does.
bool Eventually(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 1000; ++attempt, std::this_thread::sleep_for(10ms))
        if (condition())
            return true;
    return false;
}

TEST(DesktopDevice, ReportsThisMachine) {
    for (const auto& [locale, language] : {std::pair("ru_RU.UTF-8", "Russian"),
                                           {"zh_TW", "ChineseTraditional"},
                                           {"xx_XX", "Unknown"},
                                           {"C.UTF-8", "English"}}) {
        // Set before the device is built, so that a fresh one reads each locale. "zh_TW" has no
        // encoding after it and must be understood as well.
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(DesktopDevice().Facts().language, language);
    }
    const DesktopDevice device;
    EXPECT_GT(device.UsedMemory(), 0u);
    // Widened before the shift from megabytes to bytes: 4096 << 20 no longer fits in 32 bits.
    EXPECT_GT(uint64_t(device.Facts().memoryMb) << 20, device.UsedMemory());
    EXPECT_GT(device.Facts().versionCode, 0) << "a first start is recognised by a stored code below this";
}

TEST(DesktopDevice, OpensOnlyWebAndMailAddressesAndUsesNoShell) {
    const TempFolder folder;
    // Stands in for the system's opener. It appends its arguments, one to a line, to "opened" in
    // its own folder.
    const auto opener = folder.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"${0%/*}/opened\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Holds a copy of the old value, since the text that getenv points to may change with the
    // setenv below.
    const ScopeGuard restore([path = std::string(getenv("PATH"))] { setenv("PATH", path.c_str(), 1); });
    setenv("PATH", folder.path.c_str(), 1);

    DesktopDevice device;
    // The space, semicolon, $(id) and quotes would be split or replaced by a shell. Arriving as
    // one unchanged line shows that the address went as a single argument.
    const std::string url = "https://example.invalid/a b;$(id)'\"";
    for (const std::string& address : {std::string("file:///bin/sh"), std::string("--help"), url})
        device.OpenUrl(address);

    // The comparison is with the whole file, so a line from either of the first two addresses
    // would fail it.
    EXPECT_TRUE(Eventually([&] { return ReadFile(folder.path / "opened") == url + "\n"; }));
}

TEST(CrashReport, PrintsItsMetadataAndLetsTheProcessDie) {
    const auto crash = [] {
        CrashReport report;
        report.SetUserMetadata("data.id", "42");
        std::abort();
    };
    // The death test runs the crash in a child process and looks for the text in what that wrote
    // to stderr.
    EXPECT_DEATH(crash(), "data.id = 42");
}

/// A socket on the loopback interface, and its port.
std::pair<Descriptor, int> Listener() {
    // Non-blocking, so that recv returns at once when nothing has come and Eventually can try
    // again.
    Descriptor listener(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0));
    // The port is left at 0, which lets the system choose a free one; getsockname then tells
    // which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    return {std::move(listener), ntohs(address.sin_port)};
}

/// A bare system, such as a root made by debootstrap, may have no hosts file and so no name for the loopback.
bool LocalhostHasAnAddress() {
    addrinfo* found = nullptr;
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    const bool resolved = getaddrinfo("localhost", nullptr, &hints, &found) == 0;
    if (found)
        freeaddrinfo(found);
    return resolved;
}

TEST(UdpClient, DeliversWhatWasSentDuringTheNameLookUp) {
    if (!LocalhostHasAnAddress())
        GTEST_SKIP() << "this system has no address for localhost";
    const auto [listener, port] = Listener();
    UdpClient client("localhost", port);
    client.Send("first");
    // Zeroed and longer than the words sent, so the bytes received end in a null and can be
    // compared as a string.
    std::array<char, 16> received{};
    ASSERT_TRUE(Eventually([&] {
        // Keeps sending while it waits. What arrives first must still be "first", sent before any
        // of these.
        client.Send("later");
        return recv(listener.Get(), received.data(), received.size(), 0) > 0;
    }));
    EXPECT_STREQ(received.data(), "first");
    EXPECT_FALSE(client.HasFailed());
    // Ports end at 65535, and a larger one must be refused rather than cut to 16 bits.
    EXPECT_THROW(UdpClient("localhost", 70000), std::invalid_argument);
}

TEST(UdpClient, DropsWhatCannotGoWholeAndMayBroadcast) {
    const auto [listener, port] = Listener();
    UdpClient client("127.0.0.1", port);
    // A UDP datagram over IPv4 carries at most 65,507 bytes, so this one can't be sent. It must
    // neither arrive in part nor keep "fits" from going.
    client.Send(std::string(70'000, 'x'));
    client.Send("fits");
    std::array<char, 16> received{};
    ASSERT_TRUE(Eventually([&] { return recv(listener.Get(), received.data(), received.size(), 0) > 0; }));
    EXPECT_STREQ(received.data(), "fits");

    // The system refuses a broadcast from a socket that hasn't asked for the right to it, which
    // would show as a failure within the pause.
    UdpClient broadcast("255.255.255.255", port);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(broadcast.HasFailed());
    // Names under .invalid are reserved and never resolve. A send after the failure must still
    // return quietly.
    UdpClient nowhere("no-such-host.invalid", port);
    EXPECT_TRUE(Eventually([&] { return nowhere.HasFailed(); }));
    nowhere.Send("lost");
}

} // namespace
} // namespace tallowby::test
