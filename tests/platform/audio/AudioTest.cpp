#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

class AudioTest : public LoopTest {
protected:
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
    EXPECT_EQ(AudioDevice::TryOpen(), nullptr);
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
    // A disk output into a pipe whose reader stops reading hangs as an output to a frozen sound server does.
    const TempFolder folder;
    const auto pipe = folder.path / "output";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opened for writing too, it never reads as ended, and lets the output open whenever it likes.
    const int reader = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> reading = true, done = false;
    std::thread drain([&] {
        std::array<char, 4096> buffer{};
        while (!done) {
            pollfd ready{.fd = reader, .events = POLLIN, .revents = 0};
            if (reading && poll(&ready, 1, 10) > 0)
                (void)read(reader, buffer.data(), buffer.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    auto device = AudioDevice::TryOpen();
    ASSERT_TRUE(device);
    const auto music = Start(MakeClip("Tune", 0.1), 0.5f, true);
    music->loop = true;
    music->Play();

    reading = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    constexpr std::uint32_t CLOSED = 1000;
    device->NoticeRemoval(CLOSED, false);
    for (int i = 0; i < 300; ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->IsOpen());

    reading = true;
    for (int i = 0; i < 500 && !device->IsOpen(); ++i) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(music->IsPlaying());
    device.reset();
    done = true;
    drain.join();
    close(reader);
}

} // namespace
} // namespace tallowby::test
