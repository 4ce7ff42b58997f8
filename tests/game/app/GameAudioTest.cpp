/*
 * Checks how GameAudioController limits board sounds and changes music tracks, using an audio
 * database with one sound and two tracks. The tests start clips by name and then look at two
 * things: how many copies are playing, and the volume of the shared music source, which shows
 * whether a fade is under way.
 */
#include <gtest/gtest.h>

#include "game/app/audio/GameAudioController.h"
#include "services/audio/AudioDatabase.h"
#include "support/LoopTest.h"
#include "support/Sounds.h"

namespace tallowby::test {
namespace {

using game::GameAudioController;
using game::MusicNames;
using game::SoundNames;

class GameAudioTest : public LoopTest {
protected:
    GameAudioTest() {
        database->name = "Shared";
        database->clips = {MakeClip("M3GemDestroy1", 1), MakeClip("BgmMain", 30), MakeClip("BgmStandardLevel", 30)};
        audio.AddDatabase(database);
        audio.SetSoundState(true, true);
    }

    int Playing(std::string_view name, audio::AudioType type) const { return audio.CountOfPlaying(name, type); }

    std::shared_ptr<audio::AudioDatabase> database = std::make_shared<audio::AudioDatabase>();
    GameAudioController audio;
    // Looked up after audio is constructed, since members are initialised in the order of their
    // declaration.
    Ref<AudioSource> music = world.FindActive("SharedAudioSources/AudioSource_Music")->Get<AudioSource>();
};

TEST_F(GameAudioTest, AFourthCopyOfABoardSoundIsDropped) {
    // No frame runs between the calls, so none of the three copies can end before the fourth is
    // tried.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(audio.PlayM3Sfx(SoundNames::M3GemDestroy1), 0) << "copy " << i + 1;
    EXPECT_EQ(audio.PlayM3Sfx(SoundNames::M3GemDestroy1), GameAudioController::NO_CLIP);
    EXPECT_EQ(Playing("M3GemDestroy1", audio::AudioType::Sound), 3);
    EXPECT_GE(audio.PlaySfx(SoundNames::M3GemDestroy1), 0) << "only board sounds are capped";
}

TEST_F(GameAudioTest, ATrackThatPlaysIsLeftAloneAndAnotherTakesItsPlace) {
    audio.PlayBgmMainMusic();
    RunSeconds(2);
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    audio.PlayBgmMainMusic();
    // A restart would fade in from a lower volume, so an unchanged 0.3 shows that the track was
    // left alone.
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f) << "a second call neither restarts nor fades it";

    audio.PlayBgmStandardLevelMusic();
    EXPECT_EQ(Playing("BgmStandardLevel", audio::AudioType::Music), 1);
    // The old track is gone at once, before another frame has run; only the new one fades.
    EXPECT_EQ(Playing("BgmMain", audio::AudioType::Music), 0);
    EXPECT_LT(music->Volume(), 0.3f) << "the level's track fades in";
    RunSeconds(2);
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
}

} // namespace
} // namespace tallowby::test
