#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

class AudioClip;

/// The sound output, which mixes the clips that `AudioSource`s play. Without one they keep time in silence.
///
/// An output that goes away while the game runs, as when the sound server stops, is closed, and another is opened a
/// few seconds after one can be had again, as it is when the game started without one; meanwhile the playbacks keep
/// time in silence, and the looped ones start again from their beginnings, at their volumes, once there is sound.
/// Opening and closing run on threads of their own, so that a sound server that does not answer holds up neither the
/// frames nor the end of the process.
class AudioDevice : public Singleton<AudioDevice> {
public:
    /// Names one playback, and is never used for another.
    using Playback = int;

    /// Null only where the user names sound drivers of which SDL knows none. An output that does not answer in time is
    /// waited for in the background, and one that cannot be opened yet is tried again every few seconds.
    static std::unique_ptr<AudioDevice> TryOpen();
    /// Waits a few seconds at most for the output to close.
    ~AudioDevice();

    /// One clip at a time can be `streamed`, that is decoded while it plays; any other is decoded whole, once.
    /// Gives nothing if the clip cannot be decoded, which is logged, or if too many are playing.
    std::optional<Playback> Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool streamed);
    bool IsPlaying(Playback playback) const;
    /// Clamped to 0 to 1.
    void SetVolume(Playback playback, float volume);
    void Stop(Playback playback);

    void SetPaused(bool paused);

    /// Whether sound is heard now, rather than waited for.
    bool IsOpen() const { return _mixer != nullptr; }
    /// For SDL's news that an opened audio device has gone; one that is not the output, or no longer, is ignored.
    void NoticeRemoval(std::uint32_t device, bool capture);
    /// Once a frame: notices an output that SDL has given up or that has stopped asking for sound, and opens an output
    /// again, when it was lost, every few seconds until one opens.
    void Update();

private:
    struct Mixer;
    struct Opening;
    struct Closing;
    using SteadyTime = std::chrono::steady_clock::time_point;

    /// A playback that keeps time while there is no sound.
    struct Silent {
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool streamed = false;
        /// In real time.
        double until = 0;
    };

    AudioDevice() = default;

    /// Answers the closing if it has not ended within a few seconds, and null once the output has closed.
    static std::shared_ptr<Closing> Close(std::unique_ptr<Mixer> mixer);
    void StartOpening();
    /// Says once in the log that an opening keeps the game waiting.
    void TellOfWait();
    /// Takes over an output that has finished opening; false while it has not.
    bool FinishOpening();
    /// Whether the output taken over has gone, whatever news of it came or did not.
    bool OutputLost() const;
    void Lose();
    std::optional<Playback> Start(Playback playback, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                  bool streamed);
    bool StartStream(Playback playback, const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
    bool StartChannel(Playback playback, const std::shared_ptr<AudioClip>& clip, float volume, bool loop);

    /// Null while there is no output.
    std::unique_ptr<Mixer> _mixer;
    std::shared_ptr<Opening> _opening;
    std::map<Playback, Silent> _silent;
    SteadyTime _nextTry;
    /// While a lost output has not closed in time, nothing more is asked of SDL's audio.
    std::shared_ptr<Closing> _closing;
    /// Otherwise an output that stops asking for sound counts as lost.
    bool _saysWhenLost = true;
    bool _paused = false;
    Playback _latest = 0;
};

} // namespace tallowby::platform
