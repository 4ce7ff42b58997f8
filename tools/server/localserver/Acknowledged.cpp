#include "localserver/Acknowledged.h"

// The system's own description of a connection, which has the count that the C library's copy lacks. It cannot be
// included beside the C library's, so it is kept to this file.
#include <cstddef>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tallowby::localserver {

std::optional<uint64_t> AcknowledgedBytes(int socket) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked)
        return std::nullopt;
    return info.tcpi_bytes_acked;
}

} // namespace tallowby::localserver
