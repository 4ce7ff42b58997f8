#include "platform/audio/AudioDevice.h"

#include <array>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace tallowby::platform {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int CHANNEL_COUNT = 32;
constexpr int ALL_CHANNELS = -1;
constexpr int FOR_EVER = -1;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

SDL_RWops* OpenBytes(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

bool ReportUnplayable(const AudioClip& clip) {
    Log::Error("The clip \"{}\" cannot be played: {}", clip.name, Mix_GetError());
    return false;
}

} // namespace

/// Holds on to whatever the mixing thread is reading.
struct AudioDevice::Mixer {
    struct Channel {
        std::optional<Playback> playback;
        std::shared_ptr<Mix_Chunk> samples;
    };

    std::optional<int> ChannelOf(Playback playback) const {
        const auto found = std::ranges::find(channels, std::optional(playback), &Channel::playback);
        return found == channels.end() ? std::nullopt : std::optional(static_cast<int>(found - channels.begin()));
    }

    std::array<Channel, CHANNEL_COUNT> channels;
    std::optional<Playback> streamPlayback;
    std::shared_ptr<AudioClip> streamClip;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> stream{nullptr, Mix_FreeMusic};
};

std::unique_ptr<AudioDevice> AudioDevice::TryOpen() {
    // Opening starts SDL's audio by itself, and stops nothing when it fails.
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) == 0)
        return std::unique_ptr<AudioDevice>(new AudioDevice);
    Log::Info("Playing without sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

AudioDevice::AudioDevice() : _mixer(std::make_unique<Mixer>()) {
    Mix_AllocateChannels(CHANNEL_COUNT);
}

AudioDevice::~AudioDevice() {
    Mix_HaltChannel(ALL_CHANNELS);
    _mixer.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<AudioDevice::Playback> AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                                       bool streamed) {
    ++_latest;
    const bool started =
        streamed && !Mix_PlayingMusic() ? StartStream(clip, volume, loop) : StartChannel(*clip, volume, loop);
    return started ? std::optional(_latest) : std::nullopt;
}

bool AudioDevice::IsPlaying(Playback playback) const {
    if (const auto channel = _mixer->ChannelOf(playback))
        return Mix_Playing(*channel);
    return playback == _mixer->streamPlayback && Mix_PlayingMusic();
}

void AudioDevice::SetVolume(Playback playback, float volume) {
    if (const auto channel = _mixer->ChannelOf(playback))
        Mix_Volume(*channel, MixerVolume(volume));
    else if (playback == _mixer->streamPlayback)
        Mix_VolumeMusic(MixerVolume(volume));
}

void AudioDevice::Stop(Playback playback) {
    if (const auto channel = _mixer->ChannelOf(playback)) {
        Mix_HaltChannel(*channel);
        _mixer->channels[*channel] = {};
    } else if (playback == _mixer->streamPlayback) {
        _mixer->streamPlayback.reset();
        _mixer->stream.reset();
        _mixer->streamClip.reset();
    }
}

void AudioDevice::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(ALL_CHANNELS);
        Mix_PauseMusic();
    } else {
        Mix_Resume(ALL_CHANNELS);
        Mix_ResumeMusic();
    }
}

bool AudioDevice::StartStream(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    _mixer->stream.reset(Mix_LoadMUS_RW(OpenBytes(clip->_bytes), SDL_TRUE));
    _mixer->streamClip = clip;
    _mixer->streamPlayback = _latest;
    Mix_VolumeMusic(MixerVolume(volume));
    if (!_mixer->stream || Mix_PlayMusic(_mixer->stream.get(), loop ? FOR_EVER : 1) != 0)
        return ReportUnplayable(*clip);
    return true;
}

bool AudioDevice::StartChannel(AudioClip& clip, float volume, bool loop) {
    if (!clip._samples)
        clip._samples.reset(Mix_LoadWAV_RW(OpenBytes(clip._bytes), SDL_TRUE), Mix_FreeChunk);
    if (!clip._samples)
        return ReportUnplayable(clip);

    const int channel = Mix_GroupAvailable(ALL_CHANNELS);
    if (channel < 0)
        return false;
    _mixer->channels[channel] = {_latest, clip._samples};
    Mix_Volume(channel, MixerVolume(volume));
    return Mix_PlayChannel(channel, clip._samples.get(), loop ? FOR_EVER : 0) == channel || ReportUnplayable(clip);
}

} // namespace tallowby::platform
