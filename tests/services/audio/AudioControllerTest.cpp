/*
 * Plays clips through an audio controller and checks which sources sound, at what volume and for
 * how long. Sounds share a pool of 15 sources, while music has a source of its own that the tests
 * watch directly. PlayClip returns a running number, or -1 when it refuses, and StopSound takes
 * that number back. Fades and clip ends need time, so tests run seconds of frames between the
 * steps.
 */
#include "services/audio/AudioController.h"

#include <gmock/gmock.h>

#include "services/audio/AudioDatabase.h"
#include "support/LoopTest.h"
#include "support/Sounds.h"

namespace tallowby::test {
namespace {

using namespace audio;
using testing::StrEq;
using testing::ThrowsMessage;

class AudioControllerTest : public LoopTest {
protected:
    AudioControllerTest() {
        database->name = "Shared";
        database->clips = {MakeClip("Bell", 1), MakeClip("Horn", 1), MakeClip("Tune", 1)};
        controller.AddDatabase(database);
        controller.SetSoundState(true, true);
    }

    int Sound(std::string_view name) { return controller.PlayClip(name, 1, false, FadingType::None, AudioType::Sound); }
    int Music(float volume, FadingType fading) {
        return controller.PlayClip("Tune", volume, true, fading, AudioType::Music);
    }
    int Sounding(std::string_view name) const { return controller.CountOfPlaying(name, AudioType::Sound); }

    std::shared_ptr<AudioDatabase> database = std::make_shared<AudioDatabase>();
    AudioController controller{15};
    // Must come after the controller, whose constructor creates the node looked up here.
    Ref<AudioSource> music = world.FindActive("SharedAudioSources/AudioSource_Music")->Get<AudioSource>();
};

TEST_F(AudioControllerTest, NothingPlaysWhileSwitchedOffOrWithoutADatabase) {
    EXPECT_EQ(Sound("Bell"), 0);
    controller.SetSoundState(false, true);
    EXPECT_EQ(Sounding("Bell"), 0);
    EXPECT_EQ(Sound("Bell"), -1);
    // The refused sound used up no number, so the music gets the next one after 0.
    EXPECT_EQ(Music(1, FadingType::None), 1);
    controller.RemoveDatabase(database);
    EXPECT_EQ(Music(1, FadingType::None), -1);

    // A new controller starts switched off, so it refuses to play even with a database.
    AudioController fresh(1);
    fresh.AddDatabase(database);
    EXPECT_EQ(fresh.PlayClip("Tune", 1, false, FadingType::None, AudioType::Music), -1);
}

TEST_F(AudioControllerTest, ASixteenthSoundTakesOverTheFirstSource) {
    // The horn gets number 0 and the bells 1 to 15. The last bell takes the horn's source, so
    // stopping number 0 afterwards must not silence that bell.
    const int first = Sound("Horn");
    for (int i = 0; i < 15; ++i)
        Sound("Bell");
    controller.StopSound(first);
    EXPECT_EQ(Sounding("Horn"), 0);
    EXPECT_EQ(Sounding("Bell"), 15);
    controller.StopSound(first + 1);
    EXPECT_EQ(Sounding("Bell"), 14);
    // A name without a clip still uses up a number.
    EXPECT_EQ(Sound("Unknown"), 16);
    RunSeconds(1.1);
    EXPECT_EQ(Sounding("Bell"), 0);
}

TEST_F(AudioControllerTest, MusicFadesInToItsVolumeAndOutWhenSwitchedOff) {
    Music(0.55f, FadingType::InOut);
    EXPECT_FLOAT_EQ(music->Volume(), 0.1f);
    RunSeconds(2);
    // The volume rises in steps of 0.1 and ends on the first one at or past the target, so 0.55
    // becomes 0.6.
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

    Music(1, FadingType::Out);
    controller.SetSoundState(true, false);
    // Falls between two steps: the first comes at once and the others every 0.1 s, so five have
    // brought 1 down to 0.5.
    RunSeconds(0.45);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->Volume(), 0.5f, 1e-3f);
    RunSeconds(0.55);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioControllerTest, AFadeGivesWayToWhateverComesAfterIt) {
    Music(1, FadingType::InOut);
    RunSeconds(0.25);
    controller.StopMusic();
    RunSeconds(0.5);
    EXPECT_FALSE(music->IsPlaying()) << "the fade-in must not keep raising it";

    Music(1, FadingType::Out);
    controller.StopMusic();
    // Starts while the previous fade-out is still running; that fade must neither lower the new
    // volume nor stop the music.
    Music(0.8f, FadingType::Out);
    RunSeconds(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Volume(), 0.8f);

    controller.StopMusic();
    // Disposal silences the music at once, without waiting for its fade-out, and the source is
    // destroyed soon after.
    controller.Dispose();
    EXPECT_FALSE(music->IsPlaying());
    RunSeconds(1);
    EXPECT_FALSE(music);
}

TEST_F(AudioControllerTest, UnloadingSparesTheClipsThatPlay) {
    controller.StopSound(Sound("Bell"));
    Sound("Horn");
    controller.UnloadClipsFromDatabase(database);
    EXPECT_FALSE(database->GetClip("Bell")->IsDataLoaded());
    EXPECT_TRUE(database->GetClip("Horn")->IsDataLoaded());
}

TEST_F(AudioControllerTest, BadDatabasesAreRefused) {
    EXPECT_THAT([&] { controller.AddDatabase(nullptr); },
                ThrowsMessage<std::invalid_argument>(StrEq("Target audio database can't be null")));
    EXPECT_THAT([&] { controller.AddDatabase(database); },
                ThrowsMessage<std::invalid_argument>(StrEq("Audio database 'Shared' is already registered")));
    const auto twins = std::make_shared<AudioDatabase>();
    // Clips are found by name, so a database with two of the same name is refused.
    twins->clips = {MakeClip("Bell", 1), MakeClip("Bell", 1)};
    EXPECT_THROW(controller.AddDatabase(twins), std::invalid_argument);
}

} // namespace
} // namespace tallowby::test
