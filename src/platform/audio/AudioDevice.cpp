#include "platform/audio/AudioDevice.h"

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <ranges>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVETTA_CHECKS_LEAKS 1
#endif
#endif
#ifdef CORVETTA_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#include <sys/prctl.h>
#endif

#include "platform/async/FrameLoop.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundServerProbe.h"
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

/// How long a start waits for its first output before it goes on in silence, with the output still being opened; and
/// how long any opening may take before the log says that the game waits for it.
constexpr std::chrono::seconds OPEN_PATIENCE{3};
/// Between tries to open an output again once it has gone, or when a start found none. Each try starts SDL's audio
/// anew, which costs a few milliseconds when no sound server is there.
constexpr std::chrono::seconds RETRY_INTERVAL{2};
/// How long closing the output may hold up the frames or the end of the process. SDL waits for its mixing thread,
/// which a sound server that has stopped answering keeps waiting for ever.
constexpr std::chrono::seconds CLOSE_PATIENCE{2};

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

SDL_RWops* OpenBytes(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

/// Set once an output could not be closed in time, after which SDL's mixer is not called again.
std::atomic<bool> outputLeft = false;
/// While another thread opens an output, the mixer is in its hands, and samples let go meanwhile wait here.
std::atomic<bool> opening = false;
std::mutex heldSamplesMutex;
std::vector<Mix_Chunk*> heldSamples;

void FreeSamples(Mix_Chunk* samples) {
    if (outputLeft)
        return;
    if (opening) {
        const std::lock_guard lock(heldSamplesMutex);
        heldSamples.push_back(samples);
        return;
    }
    Mix_FreeChunk(samples);
}

/// Once the opening thread has ended, whether or not it opened an output.
void EndOpening() {
    opening = false;
    const std::lock_guard lock(heldSamplesMutex);
    for (Mix_Chunk* samples : std::exchange(heldSamples, {}))
        Mix_FreeChunk(samples);
}

bool ReportUnplayable(const AudioClip& clip) {
    Log::Error("The clip \"{}\" cannot be played: {}", clip.name, Mix_GetError());
    return false;
}

/// Work on a thread of its own, which can be waited for a while and then left to end, or not, by itself. Whatever the
/// work touches must stay untouched by others until it is seen to be done.
class Detached {
public:
    /// The work answers whether it succeeded, and otherwise why not.
    explicit Detached(std::function<bool(std::string& error)> work) : _state(std::make_shared<State>()) {
        std::thread([state = _state, work = std::move(work)] {
            std::string error;
            const bool succeeded = work(error);
            // SDL frees what it keeps for a thread, such as its last error, only for threads of its own making.
            SDL_TLSCleanup();
            const std::lock_guard lock(state->mutex);
            state->succeeded = succeeded;
            state->error = std::move(error);
            state->ended.notify_all();
        }).detach();
    }

    /// Whether it succeeded, once it has ended.
    std::optional<bool> WaitFor(std::chrono::steady_clock::duration patience) const {
        std::unique_lock lock(_state->mutex);
        _state->ended.wait_for(lock, patience, [this] { return _state->succeeded.has_value(); });
        return _state->succeeded;
    }
    std::optional<bool> Result() const { return WaitFor({}); }
    std::string Error() const {
        const std::lock_guard lock(_state->mutex);
        return _state->error;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        std::optional<bool> succeeded;
        std::string error;
    };

    std::shared_ptr<State> _state;
};

/// How long an output that says nothing of its loss may go without asking for sound before it counts as lost.
constexpr std::chrono::seconds SILENCE_PATIENCE{3};

/// How long after its take-over an output must still ask for sound before the log says that it is open.
constexpr std::chrono::milliseconds PLAYING_PROOF{500};

/// When the output last asked for sound.
std::atomic<std::chrono::steady_clock::rep> lastMixed = 0;

std::chrono::steady_clock::time_point LastMixed() {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastMixed.load()));
}

void NoteMixed(void* /*unused*/, Uint8* /*unused*/, int /*unused*/) {
    lastMixed = std::chrono::steady_clock::now().time_since_epoch().count();
}

/// SDL's PipeWire driver does not tell when the server has gone: its output only stops asking for sound.
bool SaysWhenLost() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return !driver || std::string_view(driver) != "pipewire";
}

/// How long a try to open the output waits for the sound server to say whether it has an output.
constexpr std::chrono::seconds PROBE_PATIENCE{2};

/// Whether SDL may choose its PulseAudio driver, which also serves PipeWire's PulseAudio service.
bool MayPlayThroughPulseAudio() {
    const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    return !named || *named == '\0' || std::string_view(named).find("pulse") != std::string_view::npos;
}

/// The device that the opening thread opened last, set before that thread ends; 0, which names none, once SDL has given
/// it up.
std::atomic<SDL_AudioDeviceID> openedDevice = 0;

/// SDL_mixer keeps the number of the device it opens to itself. SDL numbers the devices open at a time from 1, giving
/// a closed one's number to the next, and this process opens no other, so the output is the one that SDL has not given
/// up.
SDL_AudioDeviceID DeviceInUse() {
    constexpr SDL_AudioDeviceID MOST_OPEN = 16;
    for (SDL_AudioDeviceID device = 1; device <= MOST_OPEN; ++device)
        if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED)
            return device;
    return 0;
}

/// Also starts SDL's audio, and leaves it stopped when it fails.
bool OpenOutput(std::string& error) {
    const SoundServerState server =
        MayPlayThroughPulseAudio() ? AskSoundServer(PROBE_PATIENCE) : SoundServerState::NoAnswer;
    if (server == SoundServerState::WithoutOutput) {
        error = "the sound server has no output";
        return false;
    }
    // SDL converts to whatever the output takes, so that samples decoded for one output play the same on the next.
    constexpr int NO_CHANGES = 0;
    if (Mix_OpenAudioDevice(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES, nullptr, NO_CHANGES) != 0) {
        // Without a sound server, SDL goes on to ALSA, whose error alone would hide that the server is what is missing.
        error = MayPlayThroughPulseAudio() && server == SoundServerState::NoAnswer
                    ? std::string("no sound server answers, and ") + Mix_GetError()
                    : Mix_GetError();
        // SDL's audio may have failed to start, and quitting it anyway would also take away a hold on SDL's events,
        // which once all are gone stop whenever the output closes, dropping presses and the window's close button.
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // A server that goes as the output opens may have had it given up already: the output then counts as lost as soon
    // as it is taken over, and is tried again as any other.
    openedDevice = DeviceInUse();
    Mix_AllocateChannels(CHANNEL_COUNT);
    NoteMixed(nullptr, nullptr, 0);
    Mix_SetPostMix(NoteMixed, nullptr);
    return true;
}

/// The sound drivers that the user names, when SDL knows none of them, and which would never open an output; empty
/// when none is named, which leaves the choice to SDL, or when SDL knows one. Names are matched as SDL 2 matches them.
std::string UnknownDriversNamed() {
    const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (!named || *named == '\0')
        return {};
    const auto known = [](std::string_view name) {
        // SDL also takes its PulseAudio driver's older name.
        if (name.size() == 5 && SDL_strncasecmp(name.data(), "pulse", name.size()) == 0)
            return true;
        for (int driver = 0; driver < SDL_GetNumAudioDrivers(); ++driver) {
            const std::string_view sdls = SDL_GetAudioDriver(driver);
            if (sdls.size() == name.size() && SDL_strncasecmp(sdls.data(), name.data(), name.size()) == 0)
                return true;
        }
        return false;
    };
    // A list separated by commas, as SDL reads it.
    for (const auto part : std::views::split(std::string_view(named), ','))
        if (known(std::string_view(part.begin(), part.end())))
            return {};
    return named;
}

/// Has the form of ALSA's error handler, which is given its message as printf's arguments, and says nothing.
void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

/// Readies ALSA's library for another try to open an output through it; to be called while no thread of the game uses
/// SDL's audio. Debian's SDL links the library, so it is there to be found; an SDL that loads it itself, as it may be
/// built to, keeps it out of reach, and there tries through ALSA say what it says and find only the outputs that ALSA
/// found first.
void ReadyAlsaForTry() {
    // ALSA's library writes each error to stderr, and a try that finds no output through it writes several. The first
    // try says them, as a start always has; from the second on, ALSA's errors are left unsaid for the rest of the
    // session, since the tries would say the same every few seconds. The handler is set only here, while nothing else
    // can read it, and never set back, since an output through ALSA may be playing by the time a try has ended.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaError);
    // It reads its settings once and keeps them, and its pulse plugin, which plays through a sound server, counts only
    // where the server ran as they were read: read anew, they take in a server that has started since.
    if (const auto forget = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "snd_config_update_free_global")))
        forget();
}

#ifdef CORVETTA_CHECKS_LEAKS
/// SDL's ALSA driver looks for new devices on a thread of its own, and looks once more as SDL's audio stops, after SDL
/// has let go of its list of them: a device that has appeared since the look before, such as the default one that a
/// sound server starting just then brings, goes into a list that is never freed. So that the leak check does not fail
/// a session for SDL's loss, what SDL allocates on that thread is left out of it. The libraries whose leaks it leaves
/// out altogether are named where the game starts.
bool OnSdlAlsaWatcher() {
    // SDL names its threads before they run anything, and the name fits in the 16 bytes that Linux keeps.
    thread_local const bool watcher = [] {
        std::array<char, 16> name{};
        return prctl(PR_GET_NAME, name.data()) == 0 && std::string_view(name.data()) == "SDLHotplugALSA";
    }();
    return watcher;
}

void* Kept(void* memory) {
    if (memory && OnSdlAlsaWatcher())
        __lsan_ignore_object(memory);
    return memory;
}

/// SDL's allocations still go to the C library's, as they did, so that what was allocated before is freed alike. Set
/// once, before SDL's audio first starts.
void ExcuseSdlAlsaWatcher() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_SetMemoryFunctions([](std::size_t size) { return Kept(std::malloc(size)); },
                               [](std::size_t count, std::size_t size) { return Kept(std::calloc(count, size)); },
                               [](void* memory, std::size_t size) { return Kept(std::realloc(memory, size)); },
                               [](void* memory) { std::free(memory); });
    });
}
#else
void ExcuseSdlAlsaWatcher() {}
#endif

} // namespace

/// Holds on to whatever the mixing thread is reading, and to what is needed to play it again on another output.
struct AudioDevice::Mixer {
    struct Channel {
        std::optional<Playback> playback;
        std::shared_ptr<Mix_Chunk> samples;
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false;
    };

    std::optional<int> ChannelOf(Playback playback) const {
        const auto found = std::ranges::find(channels, std::optional(playback), &Channel::playback);
        return found == channels.end() ? std::nullopt : std::optional(static_cast<int>(found - channels.begin()));
    }

    SDL_AudioDeviceID device = 0;
    SteadyTime takenOver = std::chrono::steady_clock::now();
    /// Whether the log is to say that the output is open once it still asks for sound a while after its take-over.
    bool tellWhenHeard = false;
    std::array<Channel, CHANNEL_COUNT> channels;
    std::optional<Playback> streamPlayback;
    std::shared_ptr<AudioClip> streamClip;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> stream{nullptr, Mix_FreeMusic};
    float streamVolume = 1;
    bool streamLoop = false;
};

struct AudioDevice::Opening : Detached {
    using Detached::Detached;
    SteadyTime began = std::chrono::steady_clock::now();
    /// Once the log has said that the game waits for it.
    bool told = false;
};

struct AudioDevice::Closing : Detached {
    using Detached::Detached;
};

std::unique_ptr<AudioDevice> AudioDevice::TryOpen() {
    ExcuseSdlAlsaWatcher();
    if (const std::string unknown = UnknownDriversNamed(); !unknown.empty()) {
        Log::Warning("Playing without sound: SDL has no sound driver named \"{}\"", unknown);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice);
    device->StartOpening();
    const std::optional<bool> opened = device->_opening->WaitFor(OPEN_PATIENCE);
    if (opened == false) {
        // The sound server may yet come, as at a login whose desktop starts it after the game; tries follow, as after a
        // loss, and say nothing of themselves.
        Log::Warning("No sound output was found ({}); the game plays without sound and waits for one",
                     device->_opening->Error());
        device->_opening.reset();
        EndOpening();
        device->_nextTry = std::chrono::steady_clock::now() + RETRY_INTERVAL;
        return device;
    }
    if (!device->FinishOpening())
        device->TellOfWait();
    else if (device->OutputLost())
        device->Lose();
    return device;
}

AudioDevice::~AudioDevice() {
    if (_opening && !_opening->WaitFor(CLOSE_PATIENCE)) {
        Log::Warning("The sound output did not open within {} s; the game leaves it", CLOSE_PATIENCE.count());
        return;
    }
    FinishOpening();
    if (!_mixer)
        return;
    if (Close(std::move(_mixer)))
        Log::Warning("The sound output did not close within {} s; the game leaves it", CLOSE_PATIENCE.count());
}

std::optional<AudioDevice::Playback> AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                                                       bool streamed) {
    return Start(++_latest, clip, volume, loop, streamed);
}

bool AudioDevice::IsPlaying(Playback playback) const {
    if (!_mixer) {
        const auto silent = _silent.find(playback);
        return silent != _silent.end() && Time::Real() < silent->second.until;
    }
    if (const auto channel = _mixer->ChannelOf(playback))
        return Mix_Playing(*channel);
    return playback == _mixer->streamPlayback && Mix_PlayingMusic();
}

void AudioDevice::SetVolume(Playback playback, float volume) {
    if (!_mixer) {
        if (const auto silent = _silent.find(playback); silent != _silent.end())
            silent->second.volume = volume;
    } else if (const auto channel = _mixer->ChannelOf(playback)) {
        _mixer->channels[*channel].volume = volume;
        Mix_Volume(*channel, MixerVolume(volume));
    } else if (playback == _mixer->streamPlayback) {
        _mixer->streamVolume = volume;
        Mix_VolumeMusic(MixerVolume(volume));
    }
}

void AudioDevice::Stop(Playback playback) {
    if (!_mixer) {
        _silent.erase(playback);
    } else if (const auto channel = _mixer->ChannelOf(playback)) {
        Mix_HaltChannel(*channel);
        _mixer->channels[*channel] = {};
    } else if (playback == _mixer->streamPlayback) {
        _mixer->streamPlayback.reset();
        _mixer->stream.reset();
        _mixer->streamClip.reset();
    }
}

void AudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (!_mixer)
        return;
    if (paused) {
        Mix_Pause(ALL_CHANNELS);
        Mix_PauseMusic();
    } else {
        Mix_Resume(ALL_CHANNELS);
        Mix_ResumeMusic();
    }
}

void AudioDevice::NoticeRemoval(std::uint32_t device, bool capture) {
    // SDL numbers a new device as it numbered the one closed before it, so the news may be of that one; and news of a
    // device that was never opened, such as a sink other than the one played to, names none.
    constexpr std::uint32_t NOT_OPENED = 0;
    if (!capture && device != NOT_OPENED && _mixer && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED)
        Lose();
}

bool AudioDevice::OutputLost() const {
    // SDL's news of the loss may come before the output is taken over, and it does not come twice; and the device it
    // has given up goes on mixing into a buffer of its own, at the pace it had.
    if (SDL_GetAudioDeviceStatus(_mixer->device) == SDL_AUDIO_STOPPED)
        return true;
    return !_saysWhenLost && std::chrono::steady_clock::now() - LastMixed() > SILENCE_PATIENCE;
}

void AudioDevice::Update() {
    if (_mixer) {
        if (OutputLost()) {
            Lose();
        } else if (_mixer->tellWhenHeard && LastMixed() - _mixer->takenOver >= PLAYING_PROOF) {
            // Only an output that still asks for sound a while after it was taken over is known to play: SDL's
            // PipeWire driver opens one for a server that has just gone, never says so, and may yet ask once.
            Log::Info("The sound output is open");
            _mixer->tellWhenHeard = false;
        }
        return;
    }
    if (_closing) {
        if (!_closing->Result())
            return;
        // Samples let go while it was closing are not freed: they may have gone with the mixer.
        _closing.reset();
        outputLeft = false;
        Log::Info("The lost sound output has closed at last");
        _nextTry = std::chrono::steady_clock::now();
    }
    if (_opening) {
        if (const std::optional<bool> opened = _opening->Result(); opened == false) {
            _opening.reset();
            EndOpening();
            _nextTry = std::chrono::steady_clock::now() + RETRY_INTERVAL;
        } else if (opened == true && FinishOpening()) {
            if (OutputLost())
                Lose();
            else
                _mixer->tellWhenHeard = true;
        } else if (!opened && !_opening->told && std::chrono::steady_clock::now() - _opening->began > OPEN_PATIENCE) {
            TellOfWait();
        }
    } else if (std::chrono::steady_clock::now() >= _nextTry) {
        ReadyAlsaForTry();
        StartOpening();
    }
}

std::shared_ptr<AudioDevice::Closing> AudioDevice::Close(std::unique_ptr<Mixer> mixer) {
    // The thread keeps the samples until the mixing thread has stopped reading them.
    auto closing = std::make_shared<Closing>([mixer = std::shared_ptr<Mixer>(std::move(mixer))](std::string&) mutable {
        Mix_HaltChannel(ALL_CHANNELS);
        Mix_HaltMusic();
        Mix_CloseAudio();
        mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return true;
    });
    if (closing->WaitFor(CLOSE_PATIENCE))
        return nullptr;
    // The mixer may yet be torn down under whatever frees samples after this.
    outputLeft = true;
    return closing;
}

void AudioDevice::TellOfWait() {
    // An opening may wait for good inside SDL: its PipeWire driver waits for news of the new stream that a server which
    // goes meanwhile never sends.
    Log::Warning("The sound output does not answer; the game plays without sound until it does");
    _opening->told = true;
}

void AudioDevice::StartOpening() {
    opening = true;
    _opening = std::make_shared<Opening>(OpenOutput);
}

bool AudioDevice::FinishOpening() {
    if (!_opening || _opening->Result() != true)
        return false;
    _opening.reset();
    EndOpening();
    _mixer = std::make_unique<Mixer>();
    _mixer->device = openedDevice;
    _saysWhenLost = SaysWhenLost();
    // The loops carry on; a sound that was heard once is not heard again.
    for (auto& [playback, silent] : std::exchange(_silent, {}))
        if (silent.loop)
            Start(playback, silent.clip, silent.volume, true, silent.streamed);
    SetPaused(_paused);
    return true;
}

void AudioDevice::Lose() {
    Log::Warning("The sound output went away; the game plays without sound until it can open one again");
    const double forEver = std::numeric_limits<double>::infinity();
    for (const Mixer::Channel& channel : _mixer->channels)
        if (channel.playback && channel.loop && Mix_Playing(static_cast<int>(&channel - _mixer->channels.data())))
            _silent[*channel.playback] = {channel.clip, channel.volume, true, false, forEver};
    if (_mixer->streamPlayback && _mixer->streamLoop && Mix_PlayingMusic())
        _silent[*_mixer->streamPlayback] = {_mixer->streamClip, _mixer->streamVolume, true, true, forEver};

    // The tries go to the kind of output that played, which is the one the user named if any: the others would only
    // fail, and some say so on the terminal each time. An empty name in the environment would win over a mere hint.
    if (const char* driver = SDL_GetCurrentAudioDriver())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    // SDL's audio starts anew, since some of its drivers connect to the sound server only as they start.
    if ((_closing = Close(std::move(_mixer))))
        Log::Warning("The lost sound output does not close; the game tries to open another once it has");
    _nextTry = std::chrono::steady_clock::now() + RETRY_INTERVAL;
}

std::optional<AudioDevice::Playback> AudioDevice::Start(Playback playback, const std::shared_ptr<AudioClip>& clip,
                                                        float volume, bool loop, bool streamed) {
    if (!_mixer) {
        // Those that have ended go, so that a long silence holds on to no clip.
        const double now = Time::Real();
        std::erase_if(_silent, [now](const auto& silent) { return silent.second.until <= now; });
        const double until = loop ? std::numeric_limits<double>::infinity() : now + (clip ? clip->Length() : 0.0);
        _silent[playback] = {clip, volume, loop, streamed, until};
        return playback;
    }
    const bool started = streamed && !Mix_PlayingMusic() ? StartStream(playback, clip, volume, loop)
                                                         : StartChannel(playback, clip, volume, loop);
    return started ? std::optional(playback) : std::nullopt;
}

bool AudioDevice::StartStream(Playback playback, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    _mixer->stream.reset(Mix_LoadMUS_RW(OpenBytes(clip->_bytes), SDL_TRUE));
    _mixer->streamClip = clip;
    _mixer->streamPlayback = playback;
    _mixer->streamVolume = volume;
    _mixer->streamLoop = loop;
    Mix_VolumeMusic(MixerVolume(volume));
    if (!_mixer->stream || Mix_PlayMusic(_mixer->stream.get(), loop ? FOR_EVER : 1) != 0)
        return ReportUnplayable(*clip);
    return true;
}

bool AudioDevice::StartChannel(Playback playback, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip->_samples)
        clip->_samples.reset(Mix_LoadWAV_RW(OpenBytes(clip->_bytes), SDL_TRUE), FreeSamples);
    if (!clip->_samples)
        return ReportUnplayable(*clip);

    const int channel = Mix_GroupAvailable(ALL_CHANNELS);
    if (channel < 0)
        return false;
    _mixer->channels[channel] = {playback, clip->_samples, clip, volume, loop};
    Mix_Volume(channel, MixerVolume(volume));
    return Mix_PlayChannel(channel, clip->_samples.get(), loop ? FOR_EVER : 0) == channel || ReportUnplayable(*clip);
}

} // namespace tallowby::platform
