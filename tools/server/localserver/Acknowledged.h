#pragma once

#include <cstdint>
#include <optional>

namespace tallowby::localserver {

/// How many of the bytes sent on the connected TCP `socket` its peer has acknowledged, which grows as the peer reads
/// what it was sent and only then; nothing where the system does not tell.
std::optional<uint64_t> AcknowledgedBytes(int socket);

} // namespace tallowby::localserver
