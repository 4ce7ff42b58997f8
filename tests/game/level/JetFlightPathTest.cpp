/*
 * Flies a jet's path through take-off, a change of course, landing and a flight of no length, and
 * checks position, height and shadow. A flight is started with its destination, duration and
 * starting time, after which the path is advanced and its state read. Times passed to Advance are
 * points on one running clock and not steps, so a later flight starts at the sum of the earlier
 * ones.
 */
#include "game/level/views/boosters/JetFlightPath.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace tallowby::test {
namespace {

using game::JetFlightPath;

constexpr float TAKE_OFF_TIME = 900;
constexpr float FLIGHT_TIME = 1200;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance) << actual.x << ", " << actual.y;
}

class JetFlight : public testing::Test {
protected:
    /// Takes off from the origin towards `firstDest`, and is at full height when that flight ends.
    void TakeOff(Vec3 firstDest) {
        path.StartSubFlight(firstDest, TAKE_OFF_TIME, 0, random);
        path.Advance(TAKE_OFF_TIME);
    }

    // The fixed seed makes the random part of the path the same in each run.
    Random random{7};
    JetFlightPath path;
};

TEST_F(JetFlight, EachFlightEndsOnItsDestinationAndTheJetRisesThenComesDownToLand) {
    const Vec3 hop{1, -0.5f, 0};
    path.StartSubFlight(hop, TAKE_OFF_TIME, 0, random);
    // The rise takes half of the take-off, so a quarter of the time is half of the rise, and 1 -
    // 0.5² = 0.75.
    path.Advance(TAKE_OFF_TIME / 4);
    EXPECT_NEAR(path.State().elevation, 0.75f, 1e-4f) << "E(0.5) a quarter into the take-off";
    path.Advance(TAKE_OFF_TIME);
    ExpectNear(path.State().pos, hop);
    EXPECT_FLOAT_EQ(path.State().elevation, 1);
    EXPECT_FLOAT_EQ(path.State().Scale(), 1.5f);
    ExpectNear(path.State().ShadowPos(), hop + Vec3(0.4f, -0.8f, 0));

    const Vec3 target{5, -3, 0};
    path.StartSubFlight(target, FLIGHT_TIME, TAKE_OFF_TIME, random);
    // The jet is already up when this flight starts, so it has no second rise and comes down in
    // the latter half alone.
    path.Advance(TAKE_OFF_TIME + FLIGHT_TIME / 2);
    EXPECT_FLOAT_EQ(path.State().elevation, 1) << "up through the first half of the second flight";
    path.Advance(TAKE_OFF_TIME + FLIGHT_TIME);
    ExpectNear(path.State().pos, target);
    EXPECT_FLOAT_EQ(path.State().elevation, 0);

    // A waiting flight after that is a hop.
    path.StartSubFlight({2, -2, 0}, FLIGHT_TIME, TAKE_OFF_TIME + FLIGHT_TIME, random);
    // This flight begins on the ground at 900 + 1200 = 2100, and 2700 is its halfway point, where
    // a hop is at full height.
    path.Advance(TAKE_OFF_TIME + 1.5f * FLIGHT_TIME);
    EXPECT_FLOAT_EQ(path.State().elevation, 1);
}

TEST_F(JetFlight, TheCourseChangesWithoutAJumpOrAKink) {
    TakeOff({1, 0, 0});
    // The turn comes at 1300, 400 into a flight of 1200, so the jet is well under way.
    const float change = TAKE_OFF_TIME + 400;
    path.StartSubFlight({6, -4, 0}, FLIGHT_TIME, TAKE_OFF_TIME, random);
    path.Advance(change - 1);
    const Vec3 before = path.State().pos;
    path.Advance(change);
    const Vec3 at = path.State().pos;

    path.StartSubFlight({-3, -6, 0}, FLIGHT_TIME, change, random);
    // Advancing to the same moment again shows where the new flight begins, which must be where
    // the old one was broken off.
    path.Advance(change);
    ExpectNear(path.State().pos, at, 1e-4f);
    path.Advance(change + 1);
    const Vec3 after = path.State().pos;

    // The new flight keeps the jet's speed along its heading, so a frame's step hardly turns or changes length.
    const Vec3 step = at - before;
    // The samples are one time unit apart on both sides of the turn, so the steps compare as
    // velocities. A dot product above 0.95 allows a turn of about 18 degrees.
    const Vec3 nextStep = after - at;
    EXPECT_GT(glm::dot(glm::normalize(step), glm::normalize(nextStep)), 0.95f);
    EXPECT_NEAR(glm::length(nextStep) / glm::length(step), 1, 0.3f);
}

TEST_F(JetFlight, AFlightFromTheVeryPointOfItsTargetStaysANumber) {
    TakeOff({1, 0, 0});
    // Start and destination coincide, so the distance is zero, and dividing by it to get a
    // direction would give a position that isn't a number. The start, a point on the way and the
    // end are all sampled.
    path.StartSubFlight({1, 0, 0}, FLIGHT_TIME, TAKE_OFF_TIME, random);
    for (const float time : {0.0f, 300.0f, FLIGHT_TIME}) {
        path.Advance(TAKE_OFF_TIME + time);
        EXPECT_TRUE(std::isfinite(path.State().pos.x) && std::isfinite(path.State().pos.y)) << time;
    }
    ExpectNear(path.State().pos, {1, 0, 0});
}

} // namespace
} // namespace tallowby::test
