#pragma once

#include <memory>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioSource.h"
#include "services/audio/AudioTypes.h"

namespace tallowby::audio {

/// One of the controller's sources, with what its last start asked for.
struct ExtendedAudioSource {
    bool IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

    Ref<AudioSource> audioSource;
    AudioType type;
    float lastVolume = 0;
    int clipId = -1;
    FadingType fadingType = FadingType::None;
    /// Stops a fade-in from working against a later fade-out of the same playback.
    bool fadingOut = false;
};

/// Fades sources in and out, by a tenth of full volume every 100 ms of scaled time. A fade lets go of a source that
/// starts another clip.
class AudioFxProcessor {
public:
    /// Starts the source from silence and raises it to its `lastVolume`.
    Task<> FadeInAsync(std::shared_ptr<ExtendedAudioSource> source);
    /// Lowers the source to silence and stops it.
    Task<> FadeOutAsync(std::shared_ptr<ExtendedAudioSource> source);

    /// Ends every fade where it stands.
    void Dispose() { _cancellation.Cancel(); }

private:
    CancellationSource _cancellation;
};

} // namespace tallowby::audio
