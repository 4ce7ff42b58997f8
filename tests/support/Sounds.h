#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace tallowby::test {

/// A WAV file of 16-bit mono samples that all stand at a quarter of full scale.
inline std::string WavFile(double seconds) {
    constexpr uint32_t RATE = 8000;
    const auto number = [](uint32_t value, size_t size) { return std::string(reinterpret_cast<char*>(&value), size); };
    const std::string samples(2 * static_cast<size_t>(seconds * RATE), '\x20');
    const auto size = static_cast<uint32_t>(samples.size());
    return "RIFF" + number(36 + size, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(1, 2) + number(RATE, 4) +
           number(2 * RATE, 4) + number(2, 2) + number(16, 2) + "data" + number(size, 4) + samples;
}

inline std::shared_ptr<AudioClip> MakeClip(std::string name, double seconds) {
    const auto clip = std::make_shared<AudioClip>(WavFile(seconds));
    clip->name = std::move(name);
    return clip;
}

} // namespace tallowby::test
