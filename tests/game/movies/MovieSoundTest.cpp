/*
 * Checks a movie's sounds and texts by letting time run and looking at what plays or shows at
 * chosen moments. The sound tests load an animator whose states fire triggers, then count the
 * clips that those triggers started or stopped. The text test builds one animated text and two
 * places, and hands a controller a list of timed states. Both groups call the controller's Setup
 * first and start the clock with Play after it.
 */
#include <gmock/gmock.h>

#include "game/app/text/TextCharAnimator.h"
#include "game/movies/AudioClipController.h"
#include "game/movies/MovieFixture.h"
#include "game/movies/TextController.h"
#include "platform/ui/UiTest.h"
#include "services/audio/AudioController.h"
#include "services/audio/AudioDatabase.h"
#include "support/Sounds.h"

namespace tallowby::test {
namespace {

using namespace game;
using audio::AudioType;
using testing::ElementsAre;
using testing::HasSubstr;

class Sounds : public MovieFixture {
protected:
    // Must come first in a test, because `sounds` is null until it has run. In the animator loaded
    // here, Splash and Hush each fire a trigger of their own name, while Idle fires none.
    void Prepare(const std::string& definitions) {
        Load(R"({"Idle": {}, "Splash": {"behaviours": [{"type": "AudioClipTriggerBehaviour", "trigger": "Splash"}]},
                 "Hush": {"behaviours": [{"type": "AudioClipTriggerBehaviour", "trigger": "Hush"}]}})",
             R"("audioClipDefinitions": [)" + definitions + "]");
        database->clips = {MakeClip("BGM", 3), MakeClip("Wave", 2), MakeClip("Gull", 2)};
        audio.AddDatabase(database);
        audio.SetSoundState(true, true);
        sounds = std::make_shared<AudioClipController>(*scene, clock, audio);
        sounds->Setup();
        clock->Play();
    }
    int Playing(std::string_view name) const { return audio.CountOfPlaying(name, AudioType::Sound); }

    std::shared_ptr<audio::AudioDatabase> database = std::make_shared<audio::AudioDatabase>();
    audio::AudioController audio{15};
    // Declared after `audio`, so it is released before the audio controller that it was given.
    std::shared_ptr<AudioClipController> sounds;
};

TEST_F(Sounds, TheMusicLoopsAndEachDefinitionOfATriggerPlaysOnceAFiring) {
    // Two definitions share Splash, so one firing starts both clips. The other two have no usable
    // trigger: each logs an error, in list order, and starts nothing, which is why Gull counts 1
    // below.
    Prepare(R"({"startTrigger": "Splash", "clipName": "Wave"}, {"startTrigger": "Splash", "clipName": "Gull"},
               {"startTrigger": "", "clipName": "Gull"}, {"startTrigger": "Nowhere", "clipName": "Gull"})");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("start trigger is empty"),
                                           HasSubstr("with START trigger 'Nowhere' in any animator")));
    EXPECT_EQ(audio.CountOfPlaying("BGM", AudioType::Music), 1);
    Trigger("Splash");
    EXPECT_EQ(Playing("Wave"), 1);
    EXPECT_EQ(Playing("Gull"), 1);

    // Longer than the 3 given to BGM, so music that played just once would have ended by now.
    RunSeconds(5);
    EXPECT_EQ(audio.CountOfPlaying("BGM", AudioType::Music), 1) << "it loops";
    sounds->Reset();
    EXPECT_EQ(audio.CountOfPlaying("BGM", AudioType::Music), 1);
}

TEST_F(Sounds, ADelayCountsTheRunningClockAndAnEndTriggerCancelsAWaitingStart) {
    Prepare(R"({"startTrigger": "Splash", "endTrigger": "Hush", "clipName": "Wave", "delay": 0.5, "loop": true})");
    Trigger("Splash");
    // The pause falls inside the delay of 0.5. The second that passes now must not count towards
    // it, and the 0.6 after Play is enough to complete it.
    clock->Pause();
    RunSeconds(1);
    EXPECT_EQ(Playing("Wave"), 0) << "a paused movie holds the delay";
    clock->Play();
    RunSeconds(0.6);
    EXPECT_EQ(Playing("Wave"), 1);

    // The looping Wave from above still plays. The first Splash here begins a wait and the second
    // starts a clip at once, which makes 2.
    Trigger("Idle");
    Trigger("Splash");
    Trigger("Idle");
    Trigger("Splash");
    EXPECT_EQ(Playing("Wave"), 2) << "a second firing while the first waits plays at once";
    Trigger("Hush");
    // Runs past the delay of 0.5, so a start that was still waiting would be heard by now.
    RunSeconds(1);
    EXPECT_EQ(Playing("Wave"), 0) << "the end stops what played and the start that waited";
}

class SceneText : public UiTest {
protected:
    SceneText() {
        Build(R"([{"name": "Text", "components": {"Text": {"text": "Help me!"}, "TextCharAnimator": {"states": [
            {"name": "In", "duration": 0.2}, {"name": "Out", "duration": 0.2}]}}}])");
        animator = &The<TextCharAnimator>("Text");
        for (const Vec3 place : {Vec3(30, 40, 0), Vec3(-50, 10, 0)}) {
            places.push_back(Root().CreateChild("Place"));
            places.back()->SetPosition(place);
        }
        // Turned about all three axes, so that the test can tell a turn about z from a full copy
        // of the rotation.
        places[0]->SetEuler({10, 20, 30});
    }

    Node& TextNode() const { return animator->GetNode(); }

    // Declared before `clock`, whose initialiser takes a token from it.
    CancellationSource lifetime;
    std::shared_ptr<TimeProcessor> clock = TimeProcessor::Create(lifetime.Token());
    Ref<TextCharAnimator> animator;
    std::vector<Ref<Node>> places;
};

TEST_F(SceneText, ItShowsInTimeOrderAndStopsWhereItStandsWhenCancelled) {
    // Listed with the later time first, so the controller has to order them itself.
    const std::vector<TextState> states{{.time = 3, .position = places[0]}, {.time = 1, .position = places[1]}};
    const auto texts = std::make_shared<TextController>(states, clock);
    CancellationSource stop;
    texts->Setup(animator, stop.Token());
    EXPECT_FALSE(TextNode().IsActive());

    clock->Play();
    RunSeconds(1.1);
    EXPECT_TRUE(TextNode().IsActive());
    EXPECT_TRUE(animator->IsPlaying()) << "In";
    EXPECT_EQ(TextNode().Position(), places[1]->Position()) << "the earlier time comes first";
    // Now at 1.3: "In" ran from 1 to 1.2 and the hold lasts until 2.2. The checks that follow fall
    // at 2.1, still holding, and at 2.3, inside "Out".
    RunSeconds(0.2);
    EXPECT_FALSE(animator->IsPlaying()) << "it holds for a second";
    RunSeconds(0.8);
    EXPECT_FALSE(animator->IsPlaying());
    RunSeconds(0.2);
    EXPECT_TRUE(animator->IsPlaying()) << "Out";
    RunSeconds(0.8);
    EXPECT_EQ(TextNode().Position(), places[0]->Position());
    EXPECT_NEAR(TextNode().Euler().z, 30, 1e-3);
    EXPECT_NEAR(TextNode().Euler().x, 0, 1e-3) << "it turns about z alone";
    // Now at 3.5, within the second text's hold. Without the cancel, "Out" would begin at about
    // 4.2 and be over before the last checks.
    RunSeconds(0.4);
    stop.Cancel();
    RunSeconds(2);
    EXPECT_TRUE(TextNode().IsActive());
    EXPECT_FALSE(animator->IsPlaying()) << "\"Out\" is not played";
}

} // namespace
} // namespace tallowby::test
