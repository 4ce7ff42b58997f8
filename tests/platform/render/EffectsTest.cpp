/*
 * Checks particle systems and trails by letting the engine run for a set span, then reading
 * particle counts, the playing state or pixels on the screen. Particle systems are built from JSON
 * through the fixture's Load, and the timings in each test are chosen against the lifetimes and
 * durations in that JSON.
 */
#include "Stage.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace tallowby::test {
namespace {

class Effects : public Stage {
protected:
    static Ref<ParticleSystem> Particles(std::string_view fields) {
        // Doubled braces come out as single ones, and fields goes in as an argument, so its own
        // braces stay as written.
        return Load(fmt::format(R"({{"components": {{"ParticleSystem": {}}}}})", fields).c_str())
            ->Get<ParticleSystem>();
    }
};

TEST_F(Effects, EmitsWhatItIsToldAtAnyFrameLength) {
    struct Case {
        const char* fields;
        int afterTwoAndAHalfSeconds;
    };
    // At scale 75 the 2.5 scaled seconds pass in a thirtieth of a second of running, so few, long
    // frames must give the same counts.
    for (const float timeScale : {1.0f, 75.0f}) {
        Time::SetScale(timeScale);
        // Lifetime 9 outlasts the run, so the count equals what was emitted: 5 + 3 + 2 = 10 for
        // the timed bursts, and 11 * 0.5 = 5.5, cut to 5, after the delay of 2. The last case
        // lives only 1 second and ends at 0.
        for (const auto& [fields, expected] : {Case{R"({"lifetime": 9, "burst": 5, "bursts": [[0.5, 3], [1, 2]]})", 10},
                                               {R"({"lifetime": 9, "burst": 5, "loop": true})", 15},
                                               {R"({"lifetime": 9, "rate": 10.5, "duration": 1})", 10},
                                               {R"({"lifetime": 9, "rate": 11, "loop": true, "delay": 2})", 5},
                                               {R"({"lifetime": 9, "rate": 1000, "maxParticles": 6})", 6},
                                               {R"({"lifetime": 9, "burst": 5, "duration": 0})", 5},
                                               {R"({"lifetime": 1, "burst": 5})", 0}}) {
            const auto system = Particles(fields);
            RunSeconds(2.5 / timeScale);
            EXPECT_EQ(system->ParticleCount(), expected) << fields << " at " << timeScale;
        }
    }
}

TEST_F(Effects, CommandsReachTheSystemsBelow) {
    const auto parent = Particles(R"({"playOnEnable": false, "duration": 0.1})");
    const auto child = Particles(R"({"playOnEnable": false, "loop": true, "rate": 60, "lifetime": 0.5})");
    child->GetNode().SetParent(parent->GetNode());
    RunFrames(5);
    EXPECT_FALSE(parent->IsPlaying());

    parent->Play();
    RunSeconds(1);
    parent->Stop();
    // The child's last particles live 0.5 seconds beyond Stop, so the parent still counts as
    // playing after 0.3 and no longer after 0.6.
    RunSeconds(0.3);
    EXPECT_TRUE(parent->IsPlaying()) << "live particles run out";
    RunSeconds(0.3);
    EXPECT_FALSE(parent->IsPlaying());

    parent->Play();
    RunSeconds(1);
    parent->StopAndClear();
    EXPECT_FALSE(parent->IsPlaying());
}

TEST_F(Effects, APooledEffectStartsAfreshAndRepeatsItsSeed) {
    const auto system = Particles(R"({"burst": 20, "speed": [1, 8], "size": [0.5, 1], "spin": [-90, 90]})");
    const auto play = [&](int seed) {
        system->GetNode().SetActive(false);
        system->GetNode().SetActive(true);
        // Set after activation but before a frame runs. If the seed were read on activation, the
        // third play would still use 8 and differ from the first.
        system->seed = seed;
        RunSeconds(0.3);
        return engine.Screenshot().pixels;
    };
    const auto first = play(7);
    EXPECT_TRUE(play(8) != first);
    EXPECT_TRUE(play(7) == first);
}

TEST_F(Effects, ParticlesFallTowardsTheWorldsBottomInTheNodesUnits) {
    const auto system = Particles(R"({"burst": 1, "gravity": 2, "lifetime": 5, "size": 0.5, "colors": ["#ff0000"]})");
    system->GetNode().SetLocalScale(3);
    system->GetNode().SetEuler({0, 0, 90});
    // The fall is 2 * 1 * 1 / 2 = 1 unit of the node, which its scale of 3 makes 3 in the world.
    // The turn of 90 degrees must not change the direction.
    RunSeconds(1);
    EXPECT_TRUE(Shows({0, -3}, RED));

    system->GetNode().SetPosition({3, 0, 0});
    EXPECT_TRUE(Shows({3, -3}, RED));
    system->worldSpace = true;
    EXPECT_TRUE(Shows({0, -3}, RED));
}

TEST_F(Effects, AnEffectCanRemoveItself) {
    const auto system = Particles(R"({"burst": 1, "duration": 0.1, "lifetime": 0.5, "destroyWhenDone": true})");
    // At 0.4 seconds emission is over but the particle still lives; at 0.6 it is gone, and the Ref
    // turns false with its component.
    RunSeconds(0.4);
    EXPECT_TRUE(system);
    RunSeconds(0.2);
    EXPECT_FALSE(system);
}

TEST_F(Effects, ATrailFollowsRunsOutAndLeavesNoStreakAfterClearing) {
    const auto trail = Root().CreateChild("Trail")->Add<TrailRenderer>();
    trail->sprite = white;
    trail->width = 2;
    const auto moveTo = [&](float x) {
        trail->GetNode().SetPosition({x, 0, 0});
        RunFrames();
    };
    moveTo(-4);
    moveTo(4);
    EXPECT_TRUE(Shows({0, 0}, WHITE));
    RunSeconds(0.4);
    EXPECT_TRUE(Shows({3, 0}, BLACK));

    // Without this, the jump from 4 back to -4 would draw a streak across 0, which has to stay
    // black.
    trail->Clear();
    moveTo(-4);
    moveTo(-2);
    EXPECT_TRUE(Shows({-3, 0}, WHITE));
    EXPECT_TRUE(Shows({0, 0}, BLACK));
}

} // namespace
} // namespace tallowby::test
