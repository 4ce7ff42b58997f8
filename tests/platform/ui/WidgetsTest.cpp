/*
 * Builds small widget trees from JSON, drives them with simulated pointer, wheel and key input,
 * and checks the values and node states that follow. Sizes and positions are canvas units counted
 * from the centre, so the expected numbers can be worked out from the JSON. The two fixtures build
 * their tree in the constructor. Steps within a test build on the state left by earlier ones, so
 * their order matters.
 */
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, ToggleReportsOnlyChanges) {
    Build(
        R"([{"name": "Box", "size": 100, "components": {"Toggle": {"mark": "Mark"}}, "children": [{"name": "Mark"}]}])");
    std::vector<bool> changes;
    const Subscription recording = The<Toggle>("Box").changed.Subscribe([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(Named("Mark").IsActive());
    EXPECT_TRUE(Press("Box"));
    The<Toggle>("Box").SetOn(true);
    EXPECT_TRUE(Named("Mark").IsActive());
    EXPECT_EQ(changes, std::vector{true});
}

TEST_F(WidgetsTest, SliderFollowsThePointerUnlessItIsAProgressBar) {
    Build(R"([{"name": "Bar", "size": [400, 50], "components": {"Slider": {"min": 10, "max": 20, "fill": "Fill"}},
               "children": [{"name": "Fill", "anchorMin": 0, "anchorMax": 1}]}])");
    Slider& slider = The<Slider>("Bar");
    // The bar is 400 wide and centred, so it spans -200 to 200 and -100 lies a quarter of the way
    // along: 10 + 0.25 * 10 = 12.5, with a fill of 0.25 * 400 = 100.
    Tap(At(-100, 0));
    EXPECT_NEAR(slider.Value(), 12.5, 0.01);
    EXPECT_NEAR(Named("Fill").Size().x, 100, 0.1);
    // The swipe ends 250 units past the right end and far above the bar; the slider still follows
    // it and stops at its maximum.
    Swipe(At(0, 0), At(450, 300));
    EXPECT_EQ(slider.Value(), 20);
    slider.interactable = false;
    Tap(At(-100, 0));
    EXPECT_EQ(slider.Value(), 20);
}

TEST_F(WidgetsTest, DropdownOpensInFrontAndClosesOnAChoiceOrAPressElsewhere) {
    // The nameless image covers y from -550 to -50 and comes later in the tree, so it would lie
    // over the list at -200 if the opened list did not move in front.
    Build(R"([{"name": "Pick", "size": [300, 80], "components": {"Text": {}, "Dropdown":
                   {"options": ["en", "ru", "de"], "value": -1, "label": ".", "list": "List", "item": "Item"}},
               "children": [{"name": "List", "position": [0, -200], "components": {"VerticalLayout": {}}, "children":
                   [{"name": "Item", "size": [300, 80], "components": {"Button": {}, "Text": {}}}]}]},
              {"position": [0, -300], "size": 500, "components": {"Image": {}}}])");
    EXPECT_EQ(The<Text>("Pick").GetText(), "en");
    EXPECT_TRUE(Press("Pick"));
    EXPECT_TRUE(Press("de"));
    EXPECT_EQ(The<Dropdown>("Pick").Value(), 2);
    EXPECT_EQ(The<Text>("Pick").GetText(), "de");
    EXPECT_FALSE(Named("List").IsActive());

    EXPECT_TRUE(Press("Pick"));
    // The item template plus one node for each of the three options; a second opening must not add
    // to the nodes of the first.
    EXPECT_EQ(Named("List").ChildCount(), 4);
    Tap(At(0, 800));
    EXPECT_FALSE(Named("List").IsActive());
}

// The constructor's press gives the field focus, so tests can type at once into an empty value.
class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        Build(R"([{"name": "Field", "size": [400, 80],
                   "components": {"InputField": {"label": "Label", "placeholder": "Hint"}}, "children": [
                       {"name": "Label", "size": [400, 80], "components": {"Text": {"align": "left"}}},
                       {"name": "Hint", "components": {"Text": {}}}]}])");
        field = The<InputField>("Field");
        EXPECT_TRUE(Press("Field"));
    }

    Ref<InputField> field;
};

TEST_F(InputFieldTest, EditsByCharacterWithinLimitAndFilter) {
    field->characterLimit = 5;
    field->characterFilter = [](char32_t code) { return code != '_'; };
    // Without the filtered '_' and the line break six letters remain, and the limit drops the
    // last. It counts characters, not bytes: each of these letters takes two bytes in UTF-8.
    Type("Я_р\nость");
    EXPECT_EQ(field->GetText(), "Ярост");
    EXPECT_FALSE(Named("Hint").IsActive());

    // Right and Delete do nothing at the end. Left and Backspace then remove the "с", Backspace
    // does nothing at the start, and Delete removes the "Я", which leaves "рот".
    for (const Key key : {Key::Right, Key::Delete, Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Delete})
        PressKey(key);
    Type("К");
    EXPECT_EQ(field->GetText(), "Крот");

    field->readOnly = true;
    PressKey(Key::Backspace);
    Type("x");
    EXPECT_EQ(field->GetText(), "Крот");
}

TEST_F(InputFieldTest, AnIntegerHasItsSignFirst) {
    field->integer = true;
    Type("-1-2a");
    PressKey(Key::Home);
    // With the caret before the sign, neither a second sign nor a digit is accepted.
    Type("-3");
    EXPECT_EQ(field->GetText(), "-12");
}

TEST_F(InputFieldTest, ALongValueScrollsWithTheCaret) {
    Type("first " + std::string(5000, 'o') + " last");
    Text& label = The<Text>("Label");
    EXPECT_TRUE(label.GetText().ends_with("o last"));
    EXPECT_EQ(label.FittedSize(), label.size);
    // This falls at the left edge of the visible part, so the caret lands in the middle of the
    // long value, before the first character shown.
    Tap(At(-199, 0));
    Type("X");
    EXPECT_TRUE(label.GetText().starts_with("Xo"));
    PressKey(Key::Home);
    EXPECT_TRUE(label.GetText().starts_with("first"));
}

TEST_F(InputFieldTest, ATapPutsTheCaretWhereItFell) {
    field->Unfocus();
    field->SetText("0");
    Tap(At(150, 0));
    EXPECT_TRUE(field->IsFocused());
    Type("6");
    EXPECT_EQ(field->GetText(), "06") << "past the end of the value";
    PressKey(Key::Backspace);
    PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "");

    Type("abcd");
    // The left edge of "c" is the boundary after "b", so Backspace there removes "b".
    const float third = The<Text>("Label").Characters()[2].left;
    field->Unfocus();
    Tap(At(third, 0));
    PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "acd") << "between the second and third characters";
}

TEST_F(InputFieldTest, GivesTheKeyboardUp) {
    PressKey(Key::Back);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.KeyWentDown(Key::Back)) << "that key must not close the window as well";

    field->Focus();
    Tap(At(0, 500));
    Type("x");
    EXPECT_EQ(field->GetText(), "");

    field->Focus();
    // A field destroyed while it has focus must not go on swallowing the Back key.
    field->GetNode().Destroy();
    RunFrames();
    PressKey(Key::Back);
    EXPECT_TRUE(input.KeyWentDown(Key::Back));
}

class ScrollAreaTest : public UiTest {
protected:
    ScrollAreaTest() {
        Build(R"([{"name": "Area", "size": [400, 500],
                   "components": {"ScrollArea": {"content": "List", "scrollbar": "Bar"}}, "children": [
                       {"name": "List", "anchorMin": [0, 1], "anchorMax": 1, "pivot": [0.5, 1], "size": [0, 2500]}]},
                  {"name": "Bar", "position": [300, 0], "size": [40, 500], "components": {"Scrollbar": {"handle": "Knob"}},
                   "children": [{"name": "Knob", "anchorMin": 0, "anchorMax": 1}]}])");
        area = The<ScrollArea>("Area");
    }

    // The content hangs from the top edge of the area, so this is 0 at the top and 2500 - 500 =
    // 2000 at the end.
    float Scrolled() const { return area->Content()->AnchoredPosition().y; }

    Ref<ScrollArea> area;
};

TEST_F(ScrollAreaTest, FollowsThePointerAndCoastsOnlyAfterAFling) {
    Drag(At(0, -200), At(0, 100));
    // Holding the pointer still before the release leaves no speed to coast with, so the content
    // stays at the 300 units dragged.
    RunSeconds(0.5);
    PointerUp();
    RunSeconds(1);
    EXPECT_NEAR(Scrolled(), 300, 1);

    Swipe(At(0, -200), At(0, 100));
    RunSeconds(0.3);
    EXPECT_GT(Scrolled(), 900);

    PointerDown(At(0, 0));
    const float caught = Scrolled();
    RunSeconds(0.3);
    EXPECT_EQ(Scrolled(), caught);
}

TEST_F(ScrollAreaTest, SpringsBackFromBothEnds) {
    Drag(At(0, 200), At(0, -200));
    // The pointer went 400 units past the top, but the content follows by less than 300 of them.
    EXPECT_LT(Scrolled(), -50);
    EXPECT_GT(Scrolled(), -300);
    PointerUp();
    RunSeconds(1.5);
    EXPECT_NEAR(Scrolled(), 0, 0.01);

    area->SetVerticalPosition(0.25f);
    Swipe(At(0, -200), At(0, 200), 3);
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 2000, 0.01);
}

TEST_F(ScrollAreaTest, IgnoresSidewaysDragsAndAllDragsWhenSwitchedOff) {
    Swipe(At(-150, 0), At(150, 100));
    area->vertical = false;
    Drag(At(0, -200), At(0, 100));
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollAreaTest, ScrollbarAndWheelMoveIt) {
    // The knob takes the visible share of the bar: 500 / 2500 * 500 = 100.
    EXPECT_NEAR(Named("Knob").Size().y, 100, 0.1);
    // The knob starts between 150 and 250, so 220 grabs it. It has 500 - 100 = 400 units to
    // travel; moving 200 of them scrolls half of 2000.
    Swipe(At(300, 220), At(300, 20));
    EXPECT_NEAR(Scrolled(), 1000, 1);

    PointerMove(At(0, 0));
    Send({.type = InputEvent::Type::Wheel, .wheel = -50});
    EXPECT_EQ(The<Scrollbar>("Bar").Value(), 0);

    area->Content()->SetSizeDelta({0, 100});
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01) << "short content rests at the top";
    EXPECT_FALSE(Named("Knob").IsActive());
}

} // namespace
} // namespace tallowby::test
