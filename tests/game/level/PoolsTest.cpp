/*
 * Lends objects from the pools, returns them and checks where they end up and in what state.
 * Instances are lent onto an active layer and go back to a static, inactive container. The tests
 * of timed effects run the loop, whose Tasks phase updates the juggler, so delays and durations
 * pass with RunSeconds.
 */
#include "game/level/gfx/M3GfxPools.h"
#include "platform/render/ParticleSystem.h"
#include "support/Content.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using namespace game;

class Pools : public LoopTest {
protected:
    Pools() {
        // The container is static, so each test points it at a node of its own world. It is
        // inactive to hide what is returned to it.
        BaseM3GoPool::container = world.Root().CreateChild("Container");
        BaseM3GoPool::container->SetActive(false);
        juggler.Activate();
    }

    static TemplatePtr Prefab(std::string_view json = "{}") { return Template::Load(DataReader(Json::parse(json))); }

    M3Juggler juggler;
    Subscription passes = loop.On(Phase::Tasks).Subscribe([this] { juggler.Update(); });
    Ref<Node> layer = world.Root().CreateChild("Layer");
};

struct Borrower : M3Poolable {
    // Returning a borrower returns its image too, so a sweep over the pools can meet that image
    // twice and must count it once.
    void ClearForPool() override { ReleaseAndForget(part); }

    M3GfxImage* part = nullptr;
};

TEST_F(Pools, AReturnedObjectGoesOutNextInAPlainPose) {
    M3GfxImagePool pool(Prefab());
    pool.Populate(2);
    M3GfxImage& image = pool.GetInstance(layer, {1, 2, 0});
    image.Display().SetLocalScale(3);
    image.Display().SetLocalEuler({0, 0, 90});
    image.Release();
    EXPECT_FALSE(image.Display().IsActiveInHierarchy());
    EXPECT_THROW(image.Release(), std::logic_error);

    // This check also takes the image out again: of the two available ones, the last returned goes
    // first.
    ASSERT_EQ(&pool.GetInstance(layer), &image);
    EXPECT_EQ(image.Display().Position(), Vec3(0));
    EXPECT_EQ(image.Display().LocalEuler(), Vec3(0));
    EXPECT_EQ(image.Display().LocalScale(), Vec3(1, 1, 0));
    // One image is lent and one is available, so filling up to 2 creates just one more. Adding two
    // would leave three in the container.
    pool.Populate(2);
    EXPECT_EQ(BaseM3GoPool::container->ChildCount(), 2);
}

TEST_F(Pools, EverythingComesBackOnceEvenWhatAnotherObjectHasBorrowed) {
    M3GfxImagePool images(Prefab());
    M3Pool<Borrower> borrowers;
    borrowers.GetInstance().part = &images.GetInstance(layer);
    BaseM3Pool::ReleaseAllInstancesOfAllPools();
    EXPECT_EQ(images.AvailableCount(), 1);
    EXPECT_EQ(BaseM3Pool::LentInstanceCount(), 0);

    borrowers.GetInstance().part = &images.GetInstance(layer);
    BaseM3Pool::DisposeAllInstancesOfAllPools();
    RunFrames();
    EXPECT_EQ(images.AvailableCount() + layer->ChildCount() + BaseM3GoPool::container->ChildCount(), 0);
}

TEST_F(Pools, AnEffectShowsAfterItsDelayAndReturnsAfterItsDurationUnlessToldOtherwise) {
    ByActivationM3GfxAnimationPool pool(Prefab(), 0.5f);
    // The delay counts on top of the duration, so this one returns at 0.2 + 0.5 = 0.7 seconds,
    // between the checks at 0.6 and 0.75.
    M3GfxAnimation& shot = pool.PlayAt(layer, Vec3(0), 0.2f);
    M3GfxAnimation& overruled = pool.PlayAt(layer, Vec3(0));
    // Playing it explicitly cancels the return that was due at 0.5 seconds.
    overruled.PlayOnce();
    EXPECT_FALSE(shot.Display().IsActive());
    RunSeconds(0.6);
    EXPECT_TRUE(shot.Display().IsActiveInHierarchy());
    RunSeconds(0.15);
    EXPECT_TRUE(shot.IsInPool());
    EXPECT_TRUE(overruled.Display().IsActiveInHierarchy());
}

TEST_F(Pools, AnAnimatorEffectHoldsAPoseAndReportsTheEndOfTheStateThatItFadesTo) {
    ByAnimatorM3GfxAnimationPool pool(Prefab(R"({"children": [{"name": "Body"}], "components": {"Animator": {"states": {
        "idle": {"loop": true, "duration": 0.1, "ease": "linear", "Body.x": [0, 4]},
        "off": {"duration": 1, "Body.x": [4, 9]}}}}})"));
    M3GfxAnimation& animation = pool.GetInstance(layer);
    const Ref<Node> body = animation.Display().Child(0);
    animation.GotoAndStop("idle", 0.5f);
    // Longer than the 0.1 seconds of the loop, so a pose that still ran would have left the
    // middle, x = 2.
    RunSeconds(0.12);
    EXPECT_NEAR(body->LocalPosition().x, 2, 0.001);

    animation.PlayLoop("idle");
    RunSeconds(0.3);
    // "off" lasts 1 second and ends here after about half of that. "idle" loops every 0.1 seconds,
    // and the end of one of its rounds must not release the animation during the fade.
    animation.PlayOnceAndRelease("off", 2, 0.1f);
    RunSeconds(0.45);
    EXPECT_FALSE(animation.IsInPool());
    RunSeconds(0.1);
    EXPECT_TRUE(animation.IsInPool());
}

TEST_F(Pools, StoppedParticlesRunOutBeforeTheirEffectReturns) {
    M3GfxParticleSystemPool pool(Prefab(R"({"components": {"ParticleSystem": {"loop": true, "rate": 20}}})"), 0.5f);
    M3GfxParticleSystem& effect = pool.GetInstance(layer);
    const Ref<ParticleSystem> particles = effect.Display().Get<ParticleSystem>();
    effect.Play();
    RunSeconds(0.3);
    const int count = particles->ParticleCount();
    effect.StopAndRelease();
    // At a rate of 20, an emitter still running would add about 8 particles in this time.
    RunSeconds(0.4);
    EXPECT_GT(count, 0);
    EXPECT_EQ(particles->ParticleCount(), count);
    RunSeconds(0.15);
    EXPECT_TRUE(effect.IsInPool());
}

} // namespace
} // namespace tallowby::test
