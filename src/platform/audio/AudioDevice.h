#pragma once

#include <memory>
#include <optional>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

class AudioClip;

/// The sound output, which mixes the clips that `AudioSource`s play. Without one they keep time in silence.
class AudioDevice : public Singleton<AudioDevice> {
public:
    /// Names one playback, and is never used for another.
    using Playback = int;

    /// Null if this machine has no sound output.
    static std::unique_ptr<AudioDevice> TryOpen();
    ~AudioDevice();

    /// One clip at a time can be `streamed`, that is decoded while it plays; any other is decoded whole, once.
    /// Gives nothing if the clip cannot be decoded, which is logged, or if too many are playing.
    std::optional<Playback> Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool streamed);
    bool IsPlaying(Playback playback) const;
    /// Clamped to 0 to 1.
    void SetVolume(Playback playback, float volume);
    void Stop(Playback playback);

    void SetPaused(bool paused);

private:
    struct Mixer;

    AudioDevice();

    bool StartStream(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
    bool StartChannel(AudioClip& clip, float volume, bool loop);

    std::unique_ptr<Mixer> _mixer;
    Playback _latest = 0;
};

} // namespace tallowby::platform
