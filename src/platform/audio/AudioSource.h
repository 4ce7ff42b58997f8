#pragma once

#include <memory>
#include <optional>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

/// Plays one clip at a time, in real time. Without a sound device it counts as playing for just as long.
class AudioSource : public Component {
public:
    // These count from the next `Play`.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    /// Decodes while playing, so that a long piece starts without a hitch.
    bool streamed = false;

    float Volume() const { return _volume; }
    /// Any value is kept; what is heard is clamped to 0 to 1.
    void SetVolume(float volume);

    /// Plays `clip` from its start, in place of whatever was playing. Without a clip it only stops.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    void OnDisable() override { Stop(); }

    float _volume = 1;
    std::optional<AudioDevice::Playback> _playback;
    /// The real time at which a silent playback ends.
    std::optional<double> _silentUntil;
};

} // namespace tallowby::platform
