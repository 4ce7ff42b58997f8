#pragma once

#include <chrono>

namespace tallowby::platform {

/// Whether a sound server that speaks PulseAudio's protocol answers within `patience` and has no output to play to,
/// as when every sink of a server that keeps no spare one has been removed. SDL's driver for such a server crashes as
/// it starts there, so no output is opened until it has one. False when no such server answers in time.
bool SoundServerLacksOutput(std::chrono::milliseconds patience);

// The source file also gives the process its own `pa_operation_unref`, found before libpulse's, which lets go of no
// operation when handed none, where libpulse would abort: SDL's PulseAudio driver hands it none when the server dies
// as SDL's audio starts.

} // namespace tallowby::platform
