/*
 * Draws whole scenes through the real renderer and checks the pictures at chosen points. The
 * sprites are painted in memory, the scenes come from JSON and get their sprites in code, and
 * Seen() reduces a pixel to three digits so that small differences in blending seldom matter. One
 * test covers all kinds of graphic in a single picture at two resolutions; the others look at the
 * sharpness of magnified text and at holes cut into an overlay. Canvas points are measured from
 * the centre with y pointing up.
 */
#include "platform/render/Masks.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/HoleOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

/// A square of 120 units with rounded corners and a grey rim, fine enough for a screen of 1080 pixels.
std::shared_ptr<Sprite> RoundedSprite(float cornerShare) {
    constexpr int SIDE = 160;
    constexpr float RIM = 10;
    const float radius = cornerShare * SIDE;
    Bitmap bitmap{SIDE, SIDE};
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Measures how far a pixel's centre lies outside the inner square on which the corner
            // circles are centred; negative parts are dropped below. With a share of 0.3 the
            // radius is 48 and the inner half side 32. The pixel (159, 80) is 47.5 beyond it, so
            // its depth is 0.5 and it is half transparent. With a share of 0.5 the inner square
            // shrinks to a point and the shape is a disc.
            const Vec2 beyond = glm::abs(Vec2(x, y) + 0.5f - SIDE / 2.0f) - (SIDE / 2.0f - radius);
            const float depth = radius - glm::length(glm::max(beyond, 0.0f));
            // The rim stays at 110 for the first 10 pixels of depth and turns white within the
            // next one.
            const auto shade = static_cast<std::uint8_t>(Lerp(110.0f, 255.0f, Clamp01(depth - RIM)));
            bitmap.pixels.push_back({shade, shade, shade, static_cast<std::uint8_t>(255 * Clamp01(depth))});
        }
    }
    const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(bitmap));
    sprite->size = Vec2(120);
    return sprite;
}

/// Everything that the interface can draw, through the real renderer. The pictures are kept for people to look at.
class GalleryTest : public UiTest {
protected:
    GalleryTest() {
        camera->clearColor = Color(0, 0.6f, 0.8f, 1);
        // Keeps layer 8, where ShowOtherCamera() puts its text, out of the main picture.
        camera->layers = LayerMask::Only(0);
        // The sprites are declared further down, but member initialisers run before this body, so
        // they exist here.
        panel->border = {40, 40, 40, 40};
        style->weight = 0.02f;
        style->outline = 0.11f;
        style->outlineColor = Color(0.29f, 0.13f, 0.03f, 1);
        style->shadowOffset = {0, -0.07f};
    }

    /// The colour at a canvas point, as three digits from 0 to 9.
    static std::string Seen(const Bitmap& shot, float x, float y) {
        // The y is negated because the rows of a bitmap run downwards. Dividing by the screen's
        // size first makes the same point valid for a shot of any resolution.
        const Vec2 pixel = At(x, -y) / Screen::Size() * Vec2(shot.width, shot.height);
        const Pixel seen = shot.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        // The clear colour (0, 0.6, 0.8) is 0, 153, 204 in bytes, which gives "057", the value of
        // sea. White gives "999".
        return fmt::format("{}{}{}", seen.r * 10 / 256, seen.g * 10 / 256, seen.b * 10 / 256);
    }

    /// The share of a text's light pixels that are blurred between its white letters and its brown outline.
    static double Blur(const Bitmap& shot) {
        // Red alone tells the parts of the text apart: the background has none, the outline about
        // 74 and the letters 255. Values from 110 to 220 are therefore blends at the edge of a
        // letter. Without any light pixel the quotient would be NaN, and a comparison with it
        // fails.
        const auto countRed = [&](int low, int high) {
            return static_cast<double>(
                std::ranges::count_if(shot.pixels, [=](Pixel pixel) { return pixel.r >= low && pixel.r <= high; }));
        };
        return countRed(110, 220) / countRed(110, 255);
    }

    void ShowOtherCamera(RawImage& image) {
        const Ref<Camera> other = Root().CreateChild("Other")->Add<Camera>();
        other->GetNode().SetPosition({0, 0, -10});
        other->layers = LayerMask::Only(8);
        other->clearColor = colors::BLACK;
        // The camera draws into the very texture that the image shows, so both must hold the same
        // object.
        image.texture = other->targetTexture = std::make_shared<RenderTexture>(256, 256);
        const Ref<Text> inWorld = Root().CreateChild("InWorld")->Add<Text>();
        inWorld->GetNode().layer = 8;
        inWorld->style = style;
        inWorld->size = 2.6f;
        inWorld->align = Alignment::Bottom;
        inWorld->SetText("World");
        const Ref<Image> spot = inWorld->GetNode().CreateChild("Spot")->Add<Image>();
        spot->sprite = disc;
        spot->GetNode().SetSize(Vec2(2));
        // The picture is 280 units wide for ten units of the world, 28 for each. The spot at (-2,
        // -3) thus appears at (-56, 20 - 84) = (-56, -64), where a probe looks for it; the
        // mirrored point must be black, which catches a flipped picture.
        spot->GetNode().SetLocalPosition({-2, -3, 0});
    }

    const std::string sea = "057";
    std::shared_ptr<Sprite> panel = RoundedSprite(0.3f);
    std::shared_ptr<Sprite> disc = RoundedSprite(0.5f);
};

TEST_F(GalleryTest, DrawsEveryKindOfGraphic) {
    Build(R"([
        {"position": [0, 870], "size": [900, 160], "components": {"Text": {"text": "Ahoy, Corvetta! 24", "size": 112}}},
        {"position": [0, 740], "size": [900, 90],
         "components": {"Text": {"text": "Йо-хо-хо, <color=#FFD84A>сокровища</color> ждут ✓", "size": 56}}},
        {"name": "Sliced", "position": [-220, 540], "size": [480, 240], "components": {"Image": {"color": "#FFCC80"}},
         "children": [{"size": [420, 200], "components": {"Text":
             {"text": "The quick brown fox jumps over the lazy dog. Съешь ещё этих булок!", "size": 34}}}]},
        {"name": "Tiled", "position": [260, 540], "size": [420, 240], "components": {"Image": {"mode": "tiled"}}},
        {"name": "Bar", "position": [-220, 300], "size": [480, 90],
         "components": {"Image": {"mode": "filled", "fillAmount": 0.6, "color": "#00FF00"}}},
        {"name": "Clock", "position": [150, 300], "size": 180, "components":
             {"Image": {"mode": "filled", "fillMethod": "clockwise", "fillAmount": 0.7, "color": "#FF0000"}}},
        {"name": "Level", "position": [370, 300], "size": [180, 400], "components":
             {"Image": {"mode": "filled", "fillMethod": "up", "fillAmount": 0.5, "keepAspect": true}}},
        {"name": "Mask", "position": [-320, 20], "size": 280, "components": {"SpriteMask": {}}, "children": [
             {"size": 400, "components": {"Image": {"color": "#FF00FF"}}},
             {"rotation": 20, "components": {"Text": {"text": "Masked", "size": 84}}}]},
        {"name": "Portrait", "position": [0, 20], "size": 280, "components": {"RawImage": {}}},
        {"name": "Sparks", "position": [320, 20], "scale": 100, "components": {"ParticleSystem":
             {"burst": 24, "speed": [0.5, 1.5], "lifetime": 5, "color": "#FFFF00"}}},
        {"position": [0, -400], "size": [800, 400], "components": {"ScrollArea": {"content": "List"}}, "children": [
             {"name": "List", "anchorMin": [0, 1], "anchorMax": 1, "pivot": [0.5, 1], "components":
                  {"VerticalLayout": {"stretch": true, "spacing": 20}, "SizeFitter": {"height": true}}, "children": [
                  {"name": "Row1", "size": 180, "components": {"Image": {"color": "#FF0000"}, "Text": {"text": "One"}}},
                  {"name": "Row2", "size": 180, "components": {"Image": {"color": "#00FF00"}, "Text": {"text": "Two"}}},
                  {"name": "Row3", "size": 180, "components": {"Image": {"color": "#0000FF"}, "Text": {"text": "Три"}}}]}]},
        {"name": "Field", "position": [0, -780], "size": [800, 140],
         "components": {"Image": {"color": "#805020"}, "InputField": {"label": "Value"}},
         "children": [{"name": "Value", "size": [720, 100], "components": {"Text": {"align": "left", "size": 60}}}]}])");
    for (const char* name : {"Sliced", "Bar", "Row1", "Row2", "Row3", "Field"})
        The<Image>(name).sprite = panel;
    for (const char* name : {"Tiled", "Clock", "Level"})
        The<Image>(name).sprite = disc;
    The<SpriteMask>("Mask").sprite = disc;
    The<ParticleSystem>("Sparks").sprites = {disc};
    ShowOtherCamera(The<RawImage>("Portrait"));
    // Drags the list up by about 100 units, then holds still before letting go so that it does not
    // glide on. The third row then covers -500 to -680 and shows blue at -570, where the second
    // would otherwise be.
    Drag(At(0, -500), At(0, -400));
    RunSeconds(0.5);
    PointerUp();
    ASSERT_TRUE(Press("Field"));
    Type("Капитан Flint");

    // Many probes come in pairs, one on a shape and one just past its edge. The first lies on the
    // tinted rim: #FFCC80 times 110 / 255 is 110, 88, 55, hence "432". The bar is 480 wide and
    // filled to 0.6, so it ends at -172, between -250 and -100. The clock covers 252 degrees from
    // the top, which takes in (120, 260) at about 217 but not (120, 340) at about 323. At -180 and
    // -630 the rows are clipped by the scroll area.
    const struct {
        float x, y;
        std::string color;
    } probes[] = {
        {-220, 655, "432"}, {-455, 655, sea},   {110, 480, "999"}, {170, 540, sea},   {-250, 300, "090"},
        {-100, 300, sea},   {120, 260, "900"},  {120, 340, sea},   {370, 260, "999"}, {370, 340, sea},
        {-320, 130, "909"}, {-450, 150, sea},   {-56, -64, "999"}, {56, -64, "000"},  {200, -180, sea},
        {200, -230, "900"}, {200, -570, "009"}, {200, -630, sea},
    };
    for (const int width : {540, 1080}) {
        // The second argument is a scale: 1.08 for the width of 540 and 2.16 for 1080.
        const Bitmap shot = SaveScreenshot(fmt::format("gallery-{}", width), static_cast<float>(width) / 500);
        for (const auto& [x, y, color] : probes)
            EXPECT_EQ(Seen(shot, x, y), color) << x << ", " << y << " at " << width;
    }
}

TEST_F(GalleryTest, TextIsRasterisedAnewWhenItIsMagnified) {
    Build(R"([{"name": "Word", "components": {"Text": {"text": "Йо ho", "size": 40}}}])");
    const double small = Blur(engine.Screenshot());
    Named("Word").SetLocalScale(8);
    // Stretching the small glyphs would magnify their soft edges too and leave the share much the
    // same. Glyphs drawn for the new size keep thin edges around far larger letters.
    EXPECT_LT(Blur(SaveScreenshot("magnified-text")), small / 4);
}

TEST_F(GalleryTest, HolesAreCutHardOrSoftInAnyOrder) {
    Build(R"([{"name": "Overlay", "components": {"HoleOverlay": {"background": "Dark", "holes": "Hole"}}, "children": [
        {"name": "Hole", "position": [0, 400], "size": 400, "components": {"Image": {}}},
        {"name": "Dark", "size": 3000, "components": {"Image": {"color": "#000000"}}}]}])");
    The<Image>("Hole").sprite = disc;
    const auto around = [&] {
        const Bitmap shot = engine.Screenshot();
        // The centre of the hole's first place, a point near the corner of its box, and the centre
        // of its second place. The corner point is 254 units from the middle of a disc with a
        // radius of 200, so it stays dark unless the whole box is cut.
        return std::vector{Seen(shot, 0, 400), Seen(shot, 180, 580), Seen(shot, 0, -400)};
    };
    const std::string dark = "000";

    The<HoleOverlay>("Overlay").CutHard();
    EXPECT_EQ(around(), (std::vector{sea, dark, dark}));

    Named("Hole").SetAnchoredPosition({0, -400});
    The<HoleOverlay>("Overlay").CutSoft(4);
    // A soft cut keeps the shape it took when it was made, even after the hole is hidden.
    Named("Hole").SetActive(false);
    EXPECT_EQ(around(), (std::vector{dark, dark, sea}));

    // Cutting hard replaces the soft cut, and a hidden hole cuts nothing, so the overlay is whole
    // again.
    The<HoleOverlay>("Overlay").CutHard();
    EXPECT_EQ(around(), (std::vector{dark, dark, dark}));
}

} // namespace
} // namespace tallowby::test
