#pragma once

#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Descriptor.h"

namespace tallowby::platform {

/// Sends datagrams to one peer, which may be a network's broadcast address. Nothing here blocks: the host's name is
/// looked up in the background, and what is sent meanwhile leaves with the first datagram after the answer.
class UdpClient {
public:
    /// Throws for an empty host or a port outside 1 to 65535.
    UdpClient(const std::string& host, int port);

    /// Text too long for one datagram is dropped, and so is a datagram that cannot be sent, without a word, so that a
    /// log listener may call this.
    void Send(std::string_view bytes);
    /// The host's name has turned out to lead nowhere.
    bool HasFailed();

private:
    /// Takes the look-up's answer once it has come.
    void TakeLookUp();

    std::future<Descriptor> _lookup;
    Descriptor _socket;
    std::vector<std::string> _waiting;
};

/// This machine's IPv4 address on its network; empty when it has only the loopback interface.
std::string LocalIpAddress();

} // namespace tallowby::platform
