/*
 * Hands the clip to the audio device or, without a device instance, notes when it would have
 * ended; `Play` begins with `Stop`, which clears both records, so at most one is set.
 */
#include "platform/audio/AudioSource.h"

#include <limits>

#include "platform/async/FrameLoop.h"
#include "platform/audio/AudioClip.h"

namespace tallowby::platform {

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (AudioDevice* device = AudioDevice::TryInstance(); device && _playback)
        device->SetVolume(*_playback, volume);
}

void AudioSource::Play() {
    Stop();
    if (!clip)
        return;
    clip->_dataLoaded = true;
    // If the device gives no playback, `_silentUntil` stays empty too, and the source counts as
    // not playing.
    if (AudioDevice* device = AudioDevice::TryInstance())
        _playback = device->Play(clip, _volume, loop, streamed);
    else
        _silentUntil = loop ? std::numeric_limits<double>::infinity() : Time::Real() + clip->Length();
}

void AudioSource::Stop() {
    if (AudioDevice* device = AudioDevice::TryInstance(); device && _playback)
        device->Stop(*_playback);
    _playback.reset();
    _silentUntil.reset();
}

bool AudioSource::IsPlaying() const {
    if (const AudioDevice* device = AudioDevice::TryInstance(); device && _playback)
        return device->IsPlaying(*_playback);
    // A clip of length 3 begun at 10 plays until 13, a looped one until `Stop`.
    return _silentUntil && Time::Real() < *_silentUntil;
}

} // namespace tallowby::platform
