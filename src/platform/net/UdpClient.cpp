/*
 * Sends text over a connected IPv4 UDP socket without waiting for a name look-up. The constructor
 * tries the host as a numeric address at once; a name goes to a detached thread, whose socket
 * comes back through the future `_lookup`. Send and HasFailed both poll that future through
 * TakeLookUp before they look at `_socket`, and a future that is still valid means the answer is
 * pending. LocalIpAddress stands apart and reads the machine's interface list.
 */
#include "platform/net/UdpClient.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

namespace tallowby::platform {
namespace {

constexpr size_t MAX_DATAGRAM_SIZE = 65507;
constexpr size_t MAX_WAITING_DATAGRAMS = 1000;

Descriptor Connect(const std::string& host, int port, int lookupFlags) {
    const addrinfo hints{.ai_flags = lookupFlags, .ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return Descriptor();
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> release(found, freeaddrinfo);
    Descriptor connection(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int allowed = 1;
    // Linux refuses to connect a UDP socket to a broadcast address unless SO_BROADCAST is set, so
    // the option comes first.
    const bool connected = connection &&
                           setsockopt(connection.Get(), SOL_SOCKET, SO_BROADCAST, &allowed, sizeof allowed) == 0 &&
                           connect(connection.Get(), found->ai_addr, found->ai_addrlen) == 0;
    return connected ? std::move(connection) : Descriptor();
}

} // namespace

UdpClient::UdpClient(const std::string& host, int port) {
    if (host.empty() || port < 1 || port > UINT16_MAX)
        throw std::invalid_argument(fmt::format("'{}:{}' is not a host and port", host, port));
    // AI_NUMERICHOST rules out a name-service query, so this call does not wait on the network.
    _socket = Connect(host, port, AI_NUMERICHOST);
    if (!_socket) {
        // Detached, since a look-up cannot be interrupted and nobody should wait for it on the way out.
        std::packaged_task<Descriptor()> lookup([host, port] { return Connect(host, port, 0); });
        // A future from a packaged_task does not block when destroyed, and the lambda holds copies
        // of host and port, so the thread may outlive this object.
        _lookup = lookup.get_future();
        std::thread(std::move(lookup)).detach();
    }
}

void UdpClient::Send(std::string_view bytes) {
    if (_waiting.size() < MAX_WAITING_DATAGRAMS && bytes.size() <= MAX_DATAGRAM_SIZE)
        _waiting.emplace_back(bytes);
    TakeLookUp();
    if (_lookup.valid())
        return;
    if (_socket)
        for (const std::string& datagram : _waiting)
            send(_socket.Get(), datagram.data(), datagram.size(), 0);
    // Emptied without a socket too: after a failed look-up, text is dropped instead of piling up.
    _waiting.clear();
}

bool UdpClient::HasFailed() {
    TakeLookUp();
    return !_lookup.valid() && !_socket;
}

void UdpClient::TakeLookUp() {
    // get() leaves the future invalid, so the result is taken once.
    if (_lookup.valid() && _lookup.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        _socket = _lookup.get();
}

std::string LocalIpAddress() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> release(interfaces, freeifaddrs);
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const bool usable = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
        // An interface without an address has a null ifa_addr.
        if (usable && entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            std::array<char, INET_ADDRSTRLEN> text{};
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text.data(), text.size());
            return text.data();
        }
    }
    return {};
}

} // namespace tallowby::platform
