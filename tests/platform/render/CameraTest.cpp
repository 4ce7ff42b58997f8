/*
 * Checks the geometry of a camera: conversions between world and screen, frustum tests, raycasts
 * against colliders, and the fitting of a fixed shape into a window. The Stage's view is ten units
 * across on a hundred pixels, with the origin in the middle and screen y running upwards, so pixel
 * (50, 40) is the point (0, -1).
 */
#include "Stage.h"
#include "platform/render/Colliders.h"
#include "platform/render/NativeWindow.h"

namespace tallowby::test {
namespace {

using Cameras = Stage;

TEST_F(Cameras, ConversionsAgreeWithWhatIsDrawn) {
    camera->GetNode().SetEuler({5, -10, 30});
    camera->viewport = {{0.2f, 0.1f}, {1, 0.7f}};
    const Vec3 point(1, -2, 3);
    Square(Root(), RED, 1)->GetNode().SetPosition(point);

    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vec3 screen = camera->WorldToScreenPoint(point);
        EXPECT_TRUE(Shows(Vec2(screen) / 10.0f - 5.0f, RED)) << orthographic;
        EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(screen), point), 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 1e-3f);
    }
}

TEST_F(Cameras, ABoxIsInViewUntilItsLastEdgeLeaves) {
    const auto box = Load(R"({"scale": 2, "components": {"BoxCollider": {"size": [1, 3]}}})")->Get<Collider>();
    EXPECT_EQ(box->WorldBounds().Size(), Vec3(2, 6, 0));
    // The box reaches 1 unit sideways and 3 up and down, and the view ends at 5: at 5.9 its edge
    // is at 4.9, still inside, at 6.1 it is at 5.1, and at -8.1 the top is at -5.1.
    for (const auto& [place, seen] : {std::pair{Vec2(5.9f, 0), true}, {{6.1f, 0}, false}, {{0, -8.1f}, false}}) {
        box->GetNode().SetAnchoredPosition(place);
        EXPECT_EQ(camera->GetFrustum().Intersects(box->WorldBounds()), seen);
    }
}

TEST_F(Cameras, ARayHitsTheNearestRunningCollider) {
    // The polygon is open above its middle point, so a ray at (0, 1) passes through the notch to
    // the box, though the polygon's bounds contain it.
    const auto notch = Load(R"({"name": "Notch", "position": [0, 0, -1], "components": {
        "PolygonCollider": {"points": [[-2, -2], [-2, 2], [0, 0], [2, 2], [2, -2]]}}})");
    Load(R"({"name": "Box", "components": {"BoxCollider": {"size": 6}}})");
    // This one lies behind the camera. It is wide enough to meet the line of each ray, so it would
    // be found at (90, 60) if hits behind the origin counted.
    Load(R"({"name": "Behind", "position": [0, 0, -20], "components": {"BoxCollider": {"size": 20}}})");
    const auto hit = [&](Vec2 screen) {
        const auto found = Raycast(camera->ScreenPointToRay(screen));
        return found ? found->collider->GetNode().name : "";
    };
    EXPECT_EQ(hit({50, 40}), "Notch");
    EXPECT_EQ(hit({50, 60}), "Box");
    EXPECT_EQ(hit({90, 60}), "");
    notch->SetActive(false);
    EXPECT_EQ(hit({50, 40}), "Box");
}

TEST(Letterboxing, CentresTheScreenBetweenBars) {
    // A shape half as wide as it is high fills the height of 400 with a width of 200, leaving (500
    // - 200) / 2 = 150 on either side.
    EXPECT_EQ(Letterbox({100, 200}, {500, 400}), (Rect{{150, 0}, {350, 400}}));
    EXPECT_EQ(Letterbox({100, 200}, {50, 400}), (Rect{{0, 150}, {50, 250}}));
}

} // namespace
} // namespace tallowby::test
