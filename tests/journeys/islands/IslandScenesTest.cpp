/*
 * Exercises the islands inside a launched game: loading scenes, upgrading decors, cancelling and
 * unloading, moving the camera, and the preview screen. Most tests load a scene through the
 * fixture's own viewer and then read it back from that viewer or from SceneDecorController, which
 * look at the same loaded location. The preview tests go through ScreenManager instead, so there
 * the screen does the loading. Asynchronous work advances only while the test runs frames, so each
 * check depends on how many frames or seconds were run before it.
 */
#include <gmock/gmock.h>

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/meta/island/CameraController.h"
#include "game/meta/island/ClickableObjectHandler.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/IslandViewer.h"
#include "game/meta/island/PetPreview.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneDecorAnimationController.h"
#include "game/meta/island/SceneDecorController.h"
#include "journeys/Journey.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/async/Wait.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "services/assets/BundleLibrary.h"

namespace tallowby::test {
namespace {

using namespace game;
using Animations = SceneDecorAnimationController;
using testing::ElementsAre;

class Islands : public Journey {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test goes on without
    // a launched game.
    void SetUp() override { ASSERT_TRUE(LaunchAtEmptyMainScreen()); }

    template <class T>
    T Finish(Task<T> task) {
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. After a timeout the failure is recorded and Result() is still called.
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    // Keeps the library's order, so index 0 is the library's first decor of that location. Grades
    // are passed on unchecked, which lets a test ask for one that doesn't exist.
    static std::vector<DecorLoadData> AllAt(int locationId, int grade) {
        std::vector<DecorLoadData> decors;
        for (const auto& item : DecorLibrary::Instance().GetItemsByLocationId(locationId))
            decors.push_back({item, grade});
        return decors;
    }

    // The viewer is activated only after the load has ended. The empty last argument is a token
    // that nobody cancels.
    void Show(int locationId, std::vector<DecorLoadData> decors) {
        Finish(viewer.LoadAsync(locationId, std::move(decors), {}));
        viewer.SetActive(true);
    }

    assets::AssetFactoryPtr Open(const assets::BundleItemPtr& bundle) {
        return Finish(GameAssetsController::Instance().GetAssetFactoryAsync(bundle));
    }

    /// As the island page does it, for all decors at once.
    void UpgradeAll(int grade) {
        // A copy of the list, taken once so that the same decors go through each of the loops
        // below. The new variant has to exist before its upgrade plays, and the older ones may go
        // only when all upgrades have ended.
        const auto decors = viewer.Scene()->decors;
        std::vector<Task<>> upgrades;
        for (const auto& decor : decors) {
            decor->InstantiateVars(grade);
            upgrades.push_back(Animations::PlayUpgrade(decor, grade, {}));
        }
        Finish(WhenAll(upgrades));
        for (const auto& decor : decors)
            decor->DestroyVars(grade);
        // Destroyed nodes go away as frames run, so the old variants are gone before idle, glow
        // and material animation start on the new one.
        RunFrames();
        for (const auto& decor : decors) {
            Animations::PlayIdle(*decor, grade);
            Animations::InstantiateGradeGlow(decor, grade, {}).Forget();
            Animations::AnimateMaterialAO(decor, {}).Forget();
        }
    }

    static Camera& GameCamera() { return *AppContent::Instance().cameras.game; }
    // Looks at the last child of the decor's parent, whichever decor that glow belongs to. Null
    // therefore means that the newest sibling isn't a glow.
    static Ref<Node> Glow(const SceneDecor& decor) {
        const Ref<Node> last = decor.GetNode().Parent()->Children().back();
        return last->name.ends_with("_glow") ? last : nullptr;
    }

    // Each test gets a new fixture and so a new viewer. As a member of the derived class it is
    // destroyed before the Journey base.
    IslandViewer viewer;
};

// The parameter is a location id.
class EachIsland : public Islands, public testing::WithParamInterface<int> {};

TEST_P(EachIsland, GrowsThroughAllItsGrades) {
    Show(GetParam(), AllAt(GetParam(), 1));
    const auto decors = viewer.Scene()->decors;
    ASSERT_EQ(decors.size(), AllAt(GetParam(), 1).size());
    // The scene must offer one treasure point for each decor.
    ASSERT_EQ(decors.size(), viewer.Scene()->treasurePoints.size());

    // No frame runs between this call and the next check, so the first decor must already be
    // shrunk to nothing when the call returns. Otherwise it would flash at full size.
    const Task<> firstGrade = viewer.PlayFirstGrade({});
    EXPECT_EQ(decors[0]->GetNode().Child(0)->LocalScale().x, 0);
    Finish(firstGrade);
    viewer.PlayIdle();
    Screenshot(fmt::format("island-{}-grade-1", GetParam()));

    for (const int grade : {2, 3}) {
        UpgradeAll(grade);
        // Brackets the glow's life of about 4 s: at 3.9 s it must still be there, and at 3.9 + 0.2
        // = 4.1 s the loop below must find none.
        RunSeconds(3.9);
        EXPECT_TRUE(Glow(*decors[0]));
        RunSeconds(0.2);
        Screenshot(fmt::format("island-{}-grade-{}", GetParam(), grade));

        for (const auto& decor : decors) {
            SCOPED_TRACE(decor->scenePath);
            ASSERT_TRUE(decor->LibItem());
            EXPECT_EQ(decor->GradeCount(), decor->LibItem()->grades);
            ASSERT_EQ(decor->GetNode().ChildCount(), 1);
            EXPECT_EQ(decor->GetNode().Child(0)->name, fmt::format("{}_var_{}", decor->bundlePathPrefix, grade));
            EXPECT_EQ(decor->GetNode().Child(0)->LocalScale().x, 1);
            // Pets loop their idle timeline, while the directors of other decors have to stand
            // still.
            EXPECT_EQ(decor->director->IsPlaying(), decor->LibItem()->isPet);
            EXPECT_EQ(decor->GetSharedMaterialsWithAO().at(0)->GetFloat(SceneDecor::MAIN_TEX_AO_PARAM), 1);
            EXPECT_FALSE(Glow(*decor));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Journey, EachIsland, testing::Values(1, 2, 3));

TEST_F(Islands, EveryChapterHasThePicturesThatOtherScreensAskFor) {
    const auto journey = Open(assets::BundleLibrary::Instance().GetBundleByName("scenes/location_previews", false));
    const auto collection = Open(assets::BundleLibrary::Instance().GetBundleByName("artdes/pet_previews", false));
    for (const auto& chapter : QuestChapterLibrary::Instance().EnumerateItems()) {
        const auto location = chapter->Location();
        // Two bundles with two suffixes make four sprites to look up for a chapter.
        for (const auto& previews : {journey, collection})
            for (const char* suffix : {"_preview", "_preview_glow"})
                EXPECT_NO_THROW(previews->Get<Sprite>(location->name + suffix)) << location->name;
        for (const auto& quest : chapter->Quest())
            EXPECT_NO_THROW(Open(location->DecorsBundle())->Get<Sprite>(fmt::format("quest_{}", quest->id)));
        EXPECT_TRUE(Open(location->PetBundle())->Instantiate<PetPreview>("PetObject"));
    }
}

TEST_F(Islands, GradesThatTheSceneLacksAreClampedAndOddChildrenRemoved) {
    std::vector<DecorLoadData> decors = AllAt(1, 2);
    decors[0].grade = 9;
    // Taken before pop_back removes the entry. This decor is then in the scene but not in the
    // request, and must come up at grade 1.
    const auto missing = decors.back().libItem;
    decors.pop_back();
    Show(1, decors);

    const auto& controller = SceneDecorController::Instance();
    EXPECT_EQ(controller.FindDecor(*decors[0].libItem)->CurrentGrade(), 3);
    const Ref<SceneDecor> decor = controller.FindDecor(*missing);
    EXPECT_EQ(decor->CurrentGrade(), 1);
    // Loading clamps a grade, as 9 became 3 above, but a direct call with a grade beyond the last
    // one throws.
    EXPECT_THROW(decor->InstantiateVars(4), std::out_of_range);

    // The number after "_var_" must be read whole: 12 isn't grade 1, though it starts with the
    // same digit. A suffix after the number, as in "_1_top", still counts as grade 1 and is kept.
    const Ref<Node> twelfth = decor->GetNode().CreateChild("x_var_12");
    const Ref<Node> part = decor->GetNode().CreateChild("x_var_1_top");
    decor->DestroyVars(1);
    RunFrames();
    EXPECT_FALSE(twelfth);
    EXPECT_TRUE(part);

    EXPECT_FALSE(controller.FindDecor(*AllAt(2, 1)[0].libItem));
    EXPECT_THAT(errors.Take(), ElementsAre("Can't find decor: location 2 hasn't been loaded yet"));
}

TEST_F(Islands, UnloadingEndsAnimationsQuietlyAndTheIslandCanBeLoadedAgainAtOnce) {
    Show(1, AllAt(1, 2));
    const auto decors = viewer.Scene()->decors;
    std::vector running{Animations::PlayUpgrade(decors[0], 2, {}), Animations::InstantiateGradeGlow(decors[1], 2, {}),
                        Animations::AnimateMaterialAO(decors[1], {})};
    RunFrames(5);
    // Started after the five frames, so the unload meets animations under way as well as one that
    // has just begun.
    running.push_back(Animations::InstantiateGradeGlow(decors[2], 2, {}));

    viewer.Unload();
    EXPECT_EQ(SceneDecorController::Instance().CurrentLocationId(), 0);
    // Loaded with no frame in between, so the old scene gets no time to clear up first.
    Show(1, AllAt(1, 1));
    viewer.PlayFirstGrade({}).Forget();
    RunFrames(3);

    // No old animation may end in an exception, though the nodes it worked on are gone.
    EXPECT_NO_THROW(WhenAll(running).Result());
    EXPECT_FALSE(decors[0]);
    EXPECT_EQ(viewer.Scene()->decors[0]->GetNode().Child(0)->LocalScale().x, 0) << "bound to the new scene";
}

TEST_F(Islands, ACancelledLoadLeavesNothingBehind) {
    CancellationSource source;
    source.Cancel();
    Finish(viewer.LoadAsync(1, AllAt(1, 1), source.Token()));
    // Activating a viewer that holds no scene must not start the game camera, as checked below.
    viewer.SetActive(true);

    EXPECT_FALSE(viewer.IsLoaded());
    EXPECT_FALSE(Root().Find("Location_1"));
    EXPECT_FALSE(GameCamera().IsRunning());
    EXPECT_FALSE(
        GameAssetsController::Instance().HasBundleRequested(LocationLibrary::Instance().GetItem(1)->DecorsBundle()));
}

TEST_F(Islands, TheCameraSlidesCentresAndShakes) {
    Show(1, AllAt(1, 1));
    const Node& camera = GameCamera().GetNode();
    const Vec3 pose = camera.Position();
    viewer.SetCameraScroll(0.5f);
    // The camera moves left, so the island appears to move right. Half a page is 7.5 units.
    EXPECT_EQ(camera.Position(), pose - Vec3(7.5f, 0, 0));
    if (GameCamera().Aspect() < 0.6f)
        EXPECT_NEAR(GameCamera().WorldToViewportPoint(Vec3(0)).x, 1, 1e-4) << "the island moves with its page";
    viewer.SetCameraScroll(0);

    constexpr auto MAIN = CameraController::CameraType::Main;
    // The target lies 5 units from the centre, and the last argument limits that to 2: (3, 4) * 2
    // / 5 = (1.2, 1.6). The 50 is the distance kept along z.
    Finish(CameraController::Instance().CenterOn(MAIN, {3, 4, 0}, 50, 0.35f, 2));
    const Vec3 centred = camera.Position();
    EXPECT_LT(glm::distance(centred, Vec3(1.2f, 1.6f, -50)), 0.7f);
    Screenshot("island-close");

    CancellationSource source;
    const Task<> shake = CameraController::Instance().Shake(MAIN, 1, source.Token());
    RunFrames(4);
    EXPECT_NE(camera.Position().y, centred.y);
    source.Cancel();
    Finish(shake);
    // A cancelled shake must put the camera back exactly where it started, not leave it at the
    // last offset.
    EXPECT_EQ(camera.Position(), centred);
}

TEST_F(Islands, ThePreviewShowsTheChapterAnswersTapsAndLeadsBack) {
    ScreenManager::Instance().SwitchToIslandPreviewScreen(2, AllAt(2, 3));
    ASSERT_TRUE(WaitForScreen(ScreenNames::ISLAND_PREVIEW));
    const auto chapter = QuestChapterLibrary::Instance().GetItemByLocationId(2);
    EXPECT_EQ(TextOf("IslandPreviewScreenUi/Title"), chapter->title);
    EXPECT_EQ(TextOf("IslandPreviewScreenUi/Description"), chapter->description);
    Screenshot("island-preview-start");
    RunSeconds(4);
    Screenshot("island-preview");

    const auto part =
        SceneDecorController::Instance().CurrentSceneDecors().back()->FindClickableObjects()[0]->objects[0];
    // One unit above the origin of the collider's node, in its local space, projected to the pixel
    // where the finger goes down.
    const Vec2 point = GameCamera().WorldToScreenPoint(part.clickBounds->GetNode().LocalToWorld({0, 1, 0}));
    Tap(point);
    EXPECT_EQ(part.animator->StateName(), "Tap");
    RunSeconds(0.5);
    Tap(point);
    // 1.1 s after the first tap but just 0.6 s after the second. Had the second tap restarted the
    // answer, the state would still be "Tap".
    RunSeconds(0.6);
    EXPECT_EQ(part.animator->StateName(), "Idle") << "a tap during the answer is ignored";

    PressKey(Key::Back);
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    EXPECT_FALSE(Root().FindDescendant("Location_2") || Root().FindDescendant("VFX_Star"));

    // The second visit uses another island and leaves by the button instead of the back key.
    ScreenManager::Instance().SwitchToIslandPreviewScreen(1, AllAt(1, 3));
    ASSERT_TRUE(WaitForScreen(ScreenNames::ISLAND_PREVIEW));
    ASSERT_TRUE(Press("IslandPreviewScreenUi/Exit"));
    EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
}

TEST_F(Islands, ThePreviewOfAnIslandWhoseBundleIsUnavailableCanStillBeLeft) {
    const auto bundle = LocationLibrary::Instance().GetItem(3)->SceneBundle();
    // Changes the library's shared item in place, so it must happen before the screen asks for the
    // bundle.
    const_cast<assets::BundleLibItem&>(*bundle).file.binary = "gone.bundle";
    ScreenManager::Instance().SwitchToIslandPreviewScreen(3, AllAt(3, 3));
    ASSERT_TRUE(WaitForScreen(ScreenNames::ISLAND_PREVIEW));
    EXPECT_FALSE(errors.Take().empty());
    EXPECT_FALSE(GameAssetsController::Instance().HasBundleRequested(bundle)) << "a later load starts afresh";

    ASSERT_TRUE(Press("IslandPreviewScreenUi/Exit"));
    EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
}

} // namespace
} // namespace tallowby::test
