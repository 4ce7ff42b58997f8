/*
 * Changes a source's volume in timed steps as coroutines. Each fade remembers the clip id it began
 * with and checks it after every wait, because the controller may reuse the shared record
 * meanwhile.
 */
#include "services/audio/AudioFxProcessor.h"

#include "platform/async/Wait.h"

namespace tallowby::audio {
namespace {

constexpr int FADE_STEPS = 10;
constexpr float VOLUME_STEP = 1.0f / FADE_STEPS;
constexpr int STEP_MILLISECONDS = 100;

bool StillPlays(const ExtendedAudioSource& source, int clipId) {
    return source.IsPlaying() && source.clipId == clipId;
}

} // namespace

// Neither touches the processor after its first wait, so it may be gone by then.

Task<> AudioFxProcessor::FadeInAsync(std::shared_ptr<ExtendedAudioSource> source) {
    const CancellationToken token = _cancellation.Token();
    const int clipId = source->clipId;
    const Ref<AudioSource> audio = source->audioSource;
    audio->SetVolume(0);
    audio->Play();
    // A fade-out of the same playback keeps the id, so `fadingOut` is needed to end this loop.
    for (int step = 0; step < FADE_STEPS && StillPlays(*source, clipId) && !source->fadingOut; ++step) {
        if (audio->Volume() >= source->lastVolume)
            break;
        audio->SetVolume(audio->Volume() + VOLUME_STEP);
        co_await Delay(STEP_MILLISECONDS, token);
    }
}

Task<> AudioFxProcessor::FadeOutAsync(std::shared_ptr<ExtendedAudioSource> source) {
    const CancellationToken token = _cancellation.Token();
    const int clipId = source->clipId;
    const Ref<AudioSource> audio = source->audioSource;
    source->fadingOut = true;
    for (int step = 0; step < FADE_STEPS && StillPlays(*source, clipId) && audio->Volume() > 0; ++step) {
        // From 0.25 the volume goes to about 0.15, then 0.05, and the clamp makes the third step
        // 0.
        audio->SetVolume(std::max(audio->Volume() - VOLUME_STEP, 0.0f));
        co_await Delay(STEP_MILLISECONDS, token);
    }
    // The source may have started another clip during the last wait, and that one must not be
    // stopped.
    if (StillPlays(*source, clipId))
        audio->Stop();
}

} // namespace tallowby::audio
