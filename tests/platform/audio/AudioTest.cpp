#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/audio/AudioSource.h"
#include "platform/bundles/DataReader.h"
#include "support/LoopTest.h"
#include "support/Sounds.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

/// A pipe for a disk output to write into, drained while `reading`. An output that writes into it once it is not read
/// hangs as an output to a frozen sound server does.
class Pipe {
public:
    explicit Pipe(std::filesystem::path path) : path(std::move(path)) {
        EXPECT_EQ(mkfifo(this->path.c_str(), 0600), 0);
        // Opened for writing too, it never reads as ended, and lets the output open whenever it likes.
        _reader = open(this->path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(_reader, 0);
        _drain = std::thread([this] {
            std::array<char, 4096> buffer{};
            while (!_done) {
                pollfd ready{.fd = _reader, .events = POLLIN, .revents = 0};
                if (reading && poll(&ready, 1, 10) > 0) {
                    (void)read(_reader, buffer.data(), buffer.size());
                } else {
                    ++_idleTurns;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
        });
    }
    ~Pipe() {
        _done = true;
        _drain.join();
        close(_reader);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    /// Stops the reading and fills the pipe, so that the next write into it waits until it is read again.
    void StopAndFill() {
        reading = false;
        // The second idle turn from now began after the flag was seen, so no read of the drain is still to come.
        for (const int turns = _idleTurns; _idleTurns < turns + 2;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        const std::array<char, 4096> bytes{};
        while (write(writer, bytes.data(), bytes.size()) > 0) {
        }
        close(writer);
    }

    /// Frees room for one buffer in a pipe that is not read, so that an output waiting on it asks for sound once more.
    void ReadOnce() {
        std::array<char, 4096> buffer{};
        (void)read(_reader, buffer.data(), buffer.size());
    }

    const std::filesystem::path path;
    std::atomic<bool> reading = true;

private:
    int _reader = -1;
    std::atomic<bool> _done = false;
    std::atomic<int> _idleTurns = 0;
    std::thread _drain;
};

class AudioTest : public LoopTest {
protected:
    // A lost output sets SDL's driver hint, which outranks the environment, for the rest of the process.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    Ref<AudioSource> Start(std::shared_ptr<AudioClip> clip, float volume, bool streamed) {
        const auto source = world.Root().CreateChild("Source")->Add<AudioSource>();
        source->clip = std::move(clip);
        source->streamed = streamed;
        source->SetVolume(volume);
        source->Play();
        return source;
    }
};

TEST_F(AudioTest, DamagedFilesAreRefused) {
    const std::string wav = WavFile(0.01);
    for (const std::string& bytes : {std::string(), wav.substr(0, 14), wav.substr(0, 30), std::string("OggS\1vorbis")})
        EXPECT_THROW(AudioClip{bytes}, DataError);
}

TEST_F(AudioTest, WithoutADeviceASourcePlaysForTheClipsLengthInRealTime) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    // Failed tries leave SDL's events as they found them: once stopped, they would take the window's input with them.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    for (int tries = 0; tries < 3; ++tries)
        EXPECT_EQ(AudioDevice::TryOpen(), nullptr);
    EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0U);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    Time::SetScale(10);
    const auto source = Start(MakeClip("Bell", 0.5), 1, false);
    RunSeconds(0.45);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TheDeviceMixesAStreamAndASoundAtTheirVolumes) {
    const TempFolder folder;
    const auto recording = folder.path / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);

    const auto music = Start(MakeClip("Tune", 0.1), 0.5f, true);
    music->loop = true;
    music->Play();
    const auto sound = Start(MakeClip("Bell", 0.3), 3, false);
    sound->clip->UnloadData();
    while (sound->IsPlaying())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(music->IsPlaying());
    device.reset();

    constexpr int BOTH = 0x2020 * 3 / 2;
    int mixedSamples = 0;
    std::ifstream file(recording, std::ios::binary);
    for (int16_t sample = 0; file.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        mixedSamples += std::abs(sample - BOTH) < BOTH / 20;
    EXPECT_GT(mixedSamples, 10000);
}

TEST_F(AudioTest, AStartWhoseOutputCannotOpenYetKeepsTryingAndPlaysItsLoopsOnceItOpens) {
    // A disk output into a folder that is not there fails to open, as one does before the sound server has started.
    const TempFolder folder;
    const auto later = folder.path / "later";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (later / "output.raw").c_str(), 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->IsOpen());
    const auto music = Start(MakeClip("Tune", 0.1), 0.5f, true);
    music->loop = true;
    music->Play();
    const auto bell = Start(MakeClip("Bell", 0.1), 1, false);
    for (int i = 0; i < 300; ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->IsOpen());

    std::filesystem::create_directory(later);
    for (int i = 0; i < 500 && !device->IsOpen(); ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(device->IsOpen());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(bell->IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.reset();
    EXPECT_GT(std::filesystem::file_size(later / "output.raw"), 0U);
}

TEST_F(AudioTest, ALostOutputOpensAgainWithTheLoopsThatWerePlayingAtTheirVolumes) {
    const TempFolder folder;
    const auto recording = folder.path / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);
    const auto loopOn = [](const Ref<AudioSource>& source) {
        source->loop = true;
        source->Play();
    };
    const auto music = Start(MakeClip("Tune", 0.1), 0.5f, true);
    loopOn(music);
    const auto drone = Start(MakeClip("Drone", 0.2), 1, false);
    loopOn(drone);
    const auto switchedOff = Start(MakeClip("Wind", 0.2), 1, false);
    loopOn(switchedOff);
    const auto bell = Start(MakeClip("Bell", 5), 1, false);

    // A disk output cannot be lost; news that names a device which is no longer open reads as that loss. News that
    // names none is of a device that was never opened, and changes nothing.
    constexpr std::uint32_t NOT_OPENED = 0, CLOSED = 1000;
    device->NoticeRemoval(NOT_OPENED, false);
    ASSERT_TRUE(device->IsOpen());
    device->NoticeRemoval(CLOSED, false);
    ASSERT_FALSE(device->IsOpen());
    EXPECT_TRUE(music->IsPlaying() && drone->IsPlaying() && switchedOff->IsPlaying());
    EXPECT_FALSE(bell->IsPlaying());
    drone->SetVolume(0.25f);
    switchedOff->Stop();
    const auto later = Start(MakeClip("Chime", 0.3), 1, false);
    EXPECT_TRUE(later->IsPlaying());

    for (int i = 0; i < 500 && !device->IsOpen(); ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(device->IsOpen());
    EXPECT_TRUE(music->IsPlaying() && drone->IsPlaying());
    EXPECT_FALSE(switchedOff->IsPlaying() || later->IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.reset();

    // The music at a half and the drone at a quarter, and nothing else.
    constexpr int BOTH = 0x2020 * 3 / 4;
    int samples = 0;
    int mixed = 0;
    std::ifstream file(recording, std::ios::binary);
    for (int16_t sample = 0; file.read(reinterpret_cast<char*>(&sample), sizeof sample); ++samples)
        mixed += std::abs(sample - BOTH) < BOTH / 20;
    EXPECT_GT(mixed, 10000);
    EXPECT_GT(mixed, samples * 3 / 4);
}

TEST_F(AudioTest, AnOutputThatSdlGivesUpCountsAsLostThoughNoNewsOfItIsPassedOn) {
    // A disk output that cannot write is given up at its first buffer, which may come before the output is taken over
    // or after it, as a sound server that goes while the output opens does.
    const TempFolder folder;
    const auto recording = folder.path / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);
    const auto music = Start(MakeClip("Tune", 0.1), 0.5f, true);
    music->loop = true;
    music->Play();
    for (int i = 0; i < 100 && device->IsOpen(); ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(device->IsOpen());

    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    for (int i = 0; i < 500 && !device->IsOpen(); ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(device->IsOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 10; ++i)
        device->Update();
    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(music->IsPlaying());
    device.reset();
    EXPECT_GT(std::filesystem::file_size(recording), 0U);
}

TEST_F(AudioTest, ALostOutputThatClosesLateIsOpenedAgainOnceItHasClosed) {
    const TempFolder folder;
    Pipe pipe(folder.path / "output");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.path.c_str(), 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);
    const auto music = Start(MakeClip("Tune", 0.1), 0.5f, true);
    music->loop = true;
    music->Play();

    pipe.reading = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    constexpr std::uint32_t CLOSED = 1000;
    device->NoticeRemoval(CLOSED, false);
    for (int i = 0; i < 300; ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->IsOpen());

    pipe.reading = true;
    for (int i = 0; i < 500 && !device->IsOpen(); ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(music->IsPlaying());
    device.reset();
}

TEST_F(AudioTest, TheLogSaysThatAnOutputOpenedAgainIsOpenOnlyOnceItPlays) {
    const TempFolder folder;
    Pipe pipe(folder.path / "output");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.path.c_str(), 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);
    int saidOpen = 0;
    const Subscription listening = Log::Written().Subscribe(
        [&](const LogEntry& entry) { saidOpen += entry.message == "The sound output is open"; });
    const auto updateFor = [&](std::chrono::milliseconds span, const std::function<bool()>& until) {
        for (auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end && !until();) {
            device->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };

    // The next output opens onto a pipe that is full, and once it has been taken over asks for sound only once more
    // and then waits, as one opened for a sound server that has just gone may.
    constexpr std::uint32_t CLOSED = 1000;
    device->NoticeRemoval(CLOSED, false);
    ASSERT_FALSE(device->IsOpen());
    pipe.StopAndFill();
    updateFor(std::chrono::seconds(5), [&] { return device->IsOpen(); });
    ASSERT_TRUE(device->IsOpen());
    pipe.ReadOnce();
    updateFor(std::chrono::seconds(1), [] { return false; });
    EXPECT_EQ(saidOpen, 0);

    pipe.reading = true;
    updateFor(std::chrono::seconds(3), [&] { return saidOpen > 0; });
    updateFor(std::chrono::milliseconds(200), [] { return false; });
    EXPECT_EQ(saidOpen, 1);
    device.reset();
}

} // namespace
} // namespace tallowby::test
