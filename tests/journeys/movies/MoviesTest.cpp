/*
 * Loads a movie for each test, drives it on the journey's clock and checks its sound, text, scene
 * objects and endings. The fixture builds a camera and the level's art, creates the player from
 * them, waits for the load and only then subscribes to the done event and fits the camera. Tests
 * move time on with RunSeconds or RunUntil, start an ending through End and return to the
 * beginning with Reset. The done counter is shared by all of this and is not cleared by Reset, so
 * a test sets it to 0 before a second ending.
 */
#include <gmock/gmock.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/boot/ScreenFactory.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/MoviesLibrary.h"
#include "game/meta/island/CameraController.h"
#include "journeys/Journey.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/text/Text.h"

namespace tallowby::test {
namespace {

using namespace game;
using audio::AudioType;

/// Plays each movie with the real content, as the time level screen does: its camera is registered first and
/// fitted to the viewport, a box at the top of the screen, once the movie has loaded.
class Movies : public Journey {
protected:
    // SetUp reads this, not a constructor, so the derived class's answer is already in place.
    virtual int MovieId() const = 0;

    void SetUp() override {
        ASSERT_TRUE(LaunchAtEmptyMainScreen());

        const Ref<Node> node = Root().CreateChild("MovieCamera");
        node->SetPosition({0, 0, -10});
        camera = node->Add<Camera>();
        camera->layers = LayerMask::Only(10);
        camera->order = 100;
        camera->clearColor = Color(0, 0, 0, 1);
        CameraController::Instance().Add(CameraController::CameraType::Movie, camera, false);

        auto item = std::make_shared<LevelTimeLibItem>();
        item->movie = MovieId();
        level = item;
        auto art = GameAssetsController::Instance().GetAssetFactoryAsync(GameAssetsController::BundleLib(26));
        ASSERT_TRUE(RunUntil([&] { return art.IsDone(); }));
        timeArt = art.Result();
        movie = ScreenFactory::CreateMoviePlayer(level, timeArt, camera);
        const Task<> loading = movie->LoadAsync({});
        ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
        loading.Result();
        // The callback captures the fixture, and the subscription is kept as a member beside the
        // counter it raises.
        subscription = movie->OnDone.Subscribe([this] { ++done; });

        const Node& viewport = *movie->Viewport();
        // A box of the movie's own shape at the top, as wide as the screen unless that would take more than half
        // of a landscape screen; then it is centred, as the time level's screen frames it.
        const float aspect = viewport.Size().x / viewport.Size().y;
        const float width = static_cast<float>(Screen::Width());
        const float height = static_cast<float>(Screen::Height());
        // Share is the part of the screen's height that the box takes, across the part of its
        // width. For a movie of aspect 2 on a 1000x2000 screen, share is 0.25 and across 1, so the
        // box spans y 0.75 to 1. On 2000x1000 the width alone would ask for share 1; the cap makes
        // it 0.5 and across 0.5, so x runs from 0.25 to 0.75, which is 1000x500 pixels and still
        // aspect 2.
        const float share = std::min(0.5f, width / aspect / height);
        const float across = share < 0.5f ? 1 : share * height * aspect / width;
        camera->viewport = {{(1 - across) / 2, 1 - share}, {(1 + across) / 2, 1}};
        camera->orthographicSize = viewport.Size().y / 2;
        node->SetPosition({0, viewport.Position().y, -10});
    }

    void TearDown() override {
        // Null when a test has taken the movie out to dispose of it itself, or when SetUp failed
        // before creating it, since GoogleTest runs TearDown even then.
        if (movie)
            movie->Dispose();
        CameraController::Instance().Remove(CameraController::CameraType::Movie);
        RunFrames(2);
    }

    std::string Name() const { return MoviesLibrary::Instance().GetItem(MovieId())->name; }
    static int Playing(std::string_view clip, AudioType type) {
        return GameAudioController::Instance().CountOfPlaying(clip, type);
    }
    static AudioSource& MusicSource() {
        return *World::Instance().FindActive("SharedAudioSources/AudioSource_Music")->Get<AudioSource>();
    }
    /// The scene text, while it is shown.
    static Ref<Text> ShownText() {
        const Ref<Node> text = World::Instance().FindActive("Match3TimeText");
        return text ? text->Get<Text>() : nullptr;
    }
    /// Plays the ending and answers how long the movie took to be done.
    double End(bool win) {
        win ? movie->Win() : movie->Lose();
        const double start = clock.Seconds();
        EXPECT_TRUE(RunUntil([&] { return done > 0; }, 15)) << "the time level screen gives up after 15 s";
        return clock.Seconds() - start;
    }

    LibPtr<LevelTimeLibItem> level;
    assets::AssetFactoryPtr timeArt;
    Ref<Camera> camera;
    std::shared_ptr<IMoviePlayer> movie;
    Subscription subscription;
    int done = 0;
};

class EachMovie : public Movies, public testing::WithParamInterface<int> {
    int MovieId() const override { return GetParam(); }
};

TEST_P(EachMovie, PlayMusicAndTheirStoryAndCallForHelp) {
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(Playing("BGM", AudioType::Music), 1);
    EXPECT_FLOAT_EQ(MusicSource().Volume(), 0.3f);
    EXPECT_FALSE(ShownText());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShownText()); }, 20));
    EXPECT_EQ(ShownText()->GetText(), LocaleLibrary::Locale().screens.m3Time.helpMe);
    RunSeconds(1);
    Screenshot("movie-" + Name() + "-help");
    // Still exactly one BGM after this stretch means that the music neither ran out nor was
    // started a second time.
    RunSeconds(12);
    Screenshot("movie-" + Name() + "-later");
    EXPECT_EQ(Playing("BGM", AudioType::Music), 1) << "it loops";
    EXPECT_EQ(done, 0);
}

TEST_P(EachMovie, EndWithAWinOrALossThatStopsAllSoundAndCanBeReplayed) {
    RunSeconds(13);
    const double winning = End(true);
    EXPECT_GT(winning, 1) << "the ending plays before the movie is done";
    EXPECT_LT(winning, 15);
    Screenshot("movie-" + Name() + "-won");
    EXPECT_EQ(Playing("BGM", AudioType::Music), 0);
    EXPECT_EQ(Playing("MovieWater", AudioType::Sound), 0) << "every sound stops at once";
    // An ended movie refuses another ending until Reset, while Pause is still accepted.
    EXPECT_THROW(movie->Lose(), std::logic_error);
    movie->Pause();
    EXPECT_FALSE(movie->IsPlaying());
    RunSeconds(1);

    // Reset alone sets the paused movie playing again, music included.
    movie->Reset();
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(Playing("BGM", AudioType::Music), 1);
    RunSeconds(13);
    done = 0;
    const double losing = End(false);
    EXPECT_GT(losing, 1);
    EXPECT_LT(losing, 15);
    Screenshot("movie-" + Name() + "-lost");
    EXPECT_EQ(Playing("BGM", AudioType::Music), 0);

    movie->Reset();
    RunSeconds(1);
    done = 0;
    EXPECT_LT(End(true), 15) << "a replayed movie reports again";
}

TEST_P(EachMovie, AnEndingThatBeginsDuringACallForHelpTakesTheTextAway) {
    // Both endings share one loaded movie: the Reset that closes the first pass lets the second
    // wait for a new call for help.
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShownText()); }, 20));
        // A short wait, so that the ending starts while the text is still up.
        RunSeconds(0.2);
        done = 0;
        End(win);
        Screenshot("movie-" + Name() + (win ? "-won" : "-lost") + "-during-help");
        EXPECT_FALSE(ShownText());
        movie->Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(All, EachMovie, testing::Values(1, 2));

// Fixed to one movie, as the tests below name objects and times of its scene.
class ParrotMovie : public Movies {
    int MovieId() const override { return 1; }
};

TEST_F(ParrotMovie, SwitchesObjectsAtMovieTimesAndAfterTheEndingAndNotWhilePaused) {
    const auto active = [](std::string_view name) { return static_cast<bool>(World::Instance().FindActive(name)); };
    RunSeconds(8.5);
    EXPECT_FALSE(active("Fin"));
    movie->Pause();
    // 8.5 s played and 2 s paused make 10.5 s on the journey's clock, past the 9 s mark, so a
    // movie that ignored the pause would show the fin here.
    RunSeconds(2);
    EXPECT_FALSE(active("Fin")) << "the movie clock stands still";
    ASSERT_FALSE(movie->IsPlaying());
    movie->Reset();
    RunSeconds(9.2);
    EXPECT_TRUE(active("Fin")) << "the shark comes at 9 s";

    End(true);
    EXPECT_FALSE(active("Fin")) << "and flees from the ship";
    EXPECT_TRUE(active("Rainbow"));
    movie->Pause();
    movie->Reset();
    EXPECT_FALSE(active("Rainbow")) << "the default state";
    RunSeconds(10);
    done = 0;
    End(false);
    // Runs on past the done report, to reach what is switched after the ending.
    RunSeconds(3);
    EXPECT_TRUE(active("Bubbles"));
    EXPECT_FALSE(active("Rainbow"));
}

TEST_F(ParrotMovie, ADisposeDuringItsLoadLeavesNoSceneBehindAndNothingToPlay) {
    const std::string scene = "Movie_" + Name();
    // Emptying the member keeps TearDown from disposing of the same movie again.
    std::exchange(movie, nullptr)->Dispose();
    RunFrames(2);
    EXPECT_FALSE(World::Instance().FindScene(scene));

    const auto another = ScreenFactory::CreateMoviePlayer(level, timeArt, camera);
    // No frame runs between this call and the Dispose below, so the player is caught in mid-load,
    // when Reset and Win both throw.
    const Task<> loading = another->LoadAsync({});
    EXPECT_THROW(another->Reset(), std::logic_error);
    EXPECT_THROW(another->Win(), std::logic_error);
    another->Dispose();
    // The load task must still finish after the Dispose; only then can the missing scene show that
    // the load left nothing.
    ASSERT_TRUE(RunUntil([&] { return loading.IsDone(); }));
    RunFrames(2);
    EXPECT_FALSE(World::Instance().FindScene(scene));
    EXPECT_FALSE(another->Viewport());
}

} // namespace
} // namespace tallowby::test
