#pragma once

#include <chrono>

namespace tallowby::platform {

/// What a sound server that speaks PulseAudio's protocol says of itself.
enum class SoundServerState {
    /// None answers within the patience given, or none is there: a connection is refused, and none is started.
    NoAnswer,
    /// It has an output to play to.
    Playable,
    /// It has none, as when every sink of a server that keeps no spare one has been removed. SDL's audio is not
    /// started on such a server, where its output could only fail to open, until it has one.
    WithoutOutput,
};

/// Asks the sound server, waiting `patience` at most.
SoundServerState AskSoundServer(std::chrono::milliseconds patience);

// SoundServerProbe.cpp also defines `pa_operation_unref`, `pa_context_new` and `pa_context_get_server_info`, which this
// header does not declare: the executable exports them, so that every library in the process that speaks to the server
// (SDL's PulseAudio driver, ALSA's pulse plugin) calls them in place of libpulse's. The first ignores a null operation,
// which libpulse would abort the process on and which SDL's driver passes when the server dies as SDL's audio starts,
// and hands every other operation on to libpulse's own. The second makes the same connection as libpulse's, kept off
// shared memory, where libpulse can loop forever on a connection that dies as it sets up. The third passes on the
// server's information with every name given, if only as an empty one, and none where there is no answer, since SDL's
// driver copies the names without looking and the server names no default sink while it has none.

} // namespace tallowby::platform
