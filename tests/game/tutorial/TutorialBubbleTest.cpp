#include "game/tutorial/gfx/TutorialBubble.h"

#include <gmock/gmock.h>

namespace tallowby::test {
namespace {

using game::TutorialBubble;

// A wide screen's tutorial layer, and the smallest bubble, centred as a step's layout puts it.
constexpr Vec2 PARENT{1920, 1080};
constexpr Vec2 SIZE{700, 280};

bool Covers(Vec2 corner, const Rect& target) {
    return corner.x < target.max.x && target.min.x < corner.x + SIZE.x && corner.y < target.max.y &&
           target.min.y < corner.y + SIZE.y;
}

TEST(TutorialBubbleKeepClear, GoesToTheSideOfItsTargetsThatCoversLeastOfThemAndIsNearest) {
    struct Case {
        const char* what;
        Vec2 corner;
        std::vector<Rect> targets;
        Vec2 expected;
    };
    const std::vector<Case> cases{
        {"nothing to keep clear of", {610, 400}, {}, {610, 400}},
        {"a target elsewhere", {610, 100}, {{{800, 600}, {1100, 700}}}, {610, 100}},
        // Left would be 430 away, right 420.
        {"a column of the board", {610, 700}, {{{900, 100}, {1010, 1000}}}, {1030, 700}},
        {"a row of the board, which leaves room only above", {610, 700}, {{{450, 800}, {1470, 900}}}, {610, 500}},
        {"a button and the arrow above it, nearest below them",
         {610, 400},
         {{{880, 500}, {1080, 600}}, {{930, 330}, {1030, 480}}},
         {610, 620}},
        // A wide window's title, which the tall screen's layout would cover, and the blocks below it on the right.
        {"a title and what lies below it",
         {610, 20},
         {{{620, 20}, {1300, 170}}, {{950, 240}, {1780, 620}}},
         {610, 640}},
        // Left and right would each cover one of them.
        {"cells far apart, above them all",
         {550, 250},
         {{{500, 400}, {600, 500}}, {{1300, 200}, {1400, 300}}},
         {550, 20}},
    };
    for (const auto& [what, corner, targets, expected] : cases) {
        SCOPED_TRACE(what);
        const Vec2 placed = TutorialBubble::KeepClear(corner, SIZE, PARENT, targets);
        EXPECT_EQ(placed, expected);
        for (const Rect& target : targets)
            EXPECT_FALSE(Covers(placed, target));
    }
}

TEST(TutorialBubbleKeepClear, StaysInsideItsParentAndWhereItWasWhenNoSideIsBetter) {
    // A tall target near the right edge: only the left side has room.
    const Rect nearEdge{{1500, 100}, {1880, 1000}};
    EXPECT_EQ(TutorialBubble::KeepClear({1200, 400}, SIZE, PARENT, std::vector{nearEdge}), Vec2(780, 400));
    // A target over the whole screen leaves nowhere better.
    const Rect everything{{0, 0}, PARENT};
    EXPECT_EQ(TutorialBubble::KeepClear({610, 400}, SIZE, PARENT, std::vector{everything}), Vec2(610, 400));
    // One over all but a strip at the top covers least with the bubble 20 units from the top edge.
    const Rect mostOfIt{{400, 200}, PARENT};
    EXPECT_EQ(TutorialBubble::KeepClear({610, 400}, SIZE, PARENT, std::vector{mostOfIt}), Vec2(610, 20));
}

} // namespace
} // namespace tallowby::test
