/*
 * Draws small scenes and checks the pixels that come out, along with draw calls and reported
 * errors where they matter. A test builds nodes under Root, and Shows or engine.Screenshot draws
 * them; a picture file is decoded at its first drawing unless it was decoded ahead, so it matters
 * what is changed before that drawing and what after. The view is ten units across at ten pixels a
 * unit, with the origin in the middle, which fixes how many texels fall on a pixel. Several tests
 * draw one scene in two ways and compare the screenshots.
 */
#include <chrono>
#include <thread>

#include <stb/stb_image_write.h>

#include "Stage.h"
#include "platform/render/DrawList.h"
#include "platform/render/Masks.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/TextureData.h"

namespace tallowby::test {
namespace {

using Drawing = Stage;

/// A sprite whose texture is decoded from a PNG file when it is drawn, as one from a bundle is.
std::shared_ptr<Sprite> PngSprite(const Bitmap& bitmap, const std::string& name) {
    std::string png;
    // The writer may hand over the file in pieces, so the callback appends. The size of a Pixel
    // serves as the number of channels, which holds while a Pixel is one byte per channel without
    // padding. The last argument, 0, means rows without gaps.
    stbi_write_png_to_func(
        [](void* bytes, void* data, int size) {
            static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, bitmap.width, bitmap.height, sizeof(Pixel), bitmap.pixels.data(), 0);
    // The texture is made from the bitmap and then turned into a picture file. Its pixels are
    // cleared so that what shows has to come from the PNG bytes. The name is what an error about
    // the picture quotes.
    const auto texture = std::make_shared<Texture>(bitmap);
    TextureData& data = *texture->Data();
    data.source = TextureData::Source::Png;
    data.name = name;
    data.png = std::move(png);
    data.pixels.clear();
    return std::make_shared<Sprite>(texture);
}

Bitmap Filled(Pixel color, int side = 4) {
    return {side, side, std::vector<Pixel>(static_cast<size_t>(side) * side, color)};
}

/// Does to the draw state what a canvas and a canvas group do.
struct Scope : Component {
    void ModifyDrawState(DrawState& state) const override {
        // The order is replaced, so an inner scope's own value holds within it, while alpha is
        // multiplied, so that nested scopes fade together.
        state.flatOrder = order;
        state.alpha *= alpha;
    }

    int order = 0;
    float alpha = 1;
};

TEST_F(Drawing, SpritesStandUprightOnTheirPivotAndFlipAboutIt) {
    const auto renderer = Root().CreateChild("Sprite")->Add<SpriteRenderer>();
    // Rows are given from the top, and a block is one unit square. With the pivot in the lower
    // left corner, red covers x from 0 to 1 and y from 1 to 2.
    renderer->sprite = Blocks({{RED, GREEN}, {BLUE, CLEAR}});
    renderer->sprite->pivot = {0, 0};
    EXPECT_TRUE(Shows({0.5f, 1.5f}, RED));
    EXPECT_TRUE(Shows({1.5f, 1.5f}, GREEN));
    EXPECT_TRUE(Shows({0.5f, 0.5f}, BLUE));
    EXPECT_TRUE(Shows({1.5f, 0.5f}, BLACK));

    // Mirrored about the pivot, not about the middle of the sprite, green moves from x 1 to 2 over
    // to -2 to -1.
    renderer->flipX = true;
    EXPECT_TRUE(Shows({-1.5f, 1.5f}, GREEN));
}

TEST_F(Drawing, SlicingKeepsTheBorderAndTilingRepeatsTheMiddle) {
    const auto renderer = Square(Root(), WHITE, 7);
    renderer->sprite = Blocks({{RED, GREEN, BLUE, WHITE}});
    renderer->sprite->border = {.left = 10, .right = 10};

    // A border of 10 texels is one block, or one unit. Of the 7 units, red and white keep one
    // each, and green and blue stretch to 2.5 each: green from -2.5 to 0, blue from 0 to 2.5.
    renderer->mode = SpriteRenderer::Mode::Sliced;
    for (const auto& [x, expected] : {std::pair{-3, RED}, {-2, GREEN}, {-1, GREEN}, {2, BLUE}, {3, WHITE}})
        EXPECT_TRUE(Shows({x, 0}, expected)) << x;

    // Now the middle 5 units repeat green and blue at their own size: green from -2.5 to -1.5,
    // blue up to -0.5, and so on, ending with half a repeat, which is green at 2.
    renderer->mode = SpriteRenderer::Mode::Tiled;
    for (const auto& [x, expected] : {std::pair{-3, RED}, {-2, GREEN}, {-1, BLUE}, {2, GREEN}, {3, WHITE}})
        EXPECT_TRUE(Shows({x, 0}, expected)) << x;
    // Scrolling by half of the repeated part, which is two blocks long, moves it by one block, so
    // blue takes green's place at -2.
    renderer->OwnMaterial().SetFloat("_ScrollX", 0.5f);
    EXPECT_TRUE(Shows({-2, 0}, BLUE));

    // Two borders of one unit do not fit into a width of 1, so each gets half a unit and nothing
    // is left for the middle.
    renderer->size = Vec2(1);
    EXPECT_TRUE(Shows({-0.25f, 0}, RED)) << "borders that do not fit shrink";
    EXPECT_TRUE(Shows({0.25f, 0}, WHITE));
}

TEST_F(Drawing, OrderComesBeforeDepthAndDepthBeforeHierarchy) {
    const auto red = Square(Root(), RED);
    const auto green = Square(Root(), GREEN);
    // With equal order and depth, the later sibling is drawn on top. Each step below then
    // overrules the one before: a smaller z is nearer, and a higher sortingOrder wins over depth.
    EXPECT_TRUE(Shows({0, 0}, GREEN));
    red->GetNode().SetPosition({0, 0, -1});
    EXPECT_TRUE(Shows({0, 0}, RED));
    green->sortingOrder = 1;
    EXPECT_TRUE(Shows({0, 0}, GREEN));
}

TEST_F(Drawing, ASortingGroupMovesAsOne) {
    // The orders 100 and -100 count only between the members of the group. Against the green
    // square the group counts as one thing, so at first the later sibling covers even the member
    // with 100.
    const auto group = Root().CreateChild("Group")->Add<SortingGroup>();
    Square(group->GetNode(), RED, 2)->sortingOrder = 100;
    Square(group->GetNode(), BLUE)->sortingOrder = -100;
    Square(Root(), GREEN);
    EXPECT_TRUE(Shows({0, 0}, GREEN));

    group->sortingOrder = 1;
    EXPECT_TRUE(Shows({0, 0}, RED));
    EXPECT_TRUE(Shows({3, 0}, BLUE));
}

TEST_F(Drawing, AFlatScopeDrawsInHierarchyOrderAndHandsDownAlpha) {
    // Within a flat scope neither the sortingOrder of 100 nor the depth of 5 has a say. What is
    // drawn follows the hierarchy: red, then the inner scope's green, then blue.
    const auto outer = Root().CreateChild("Outer")->Add<Scope>();
    Square(outer->GetNode(), RED)->sortingOrder = 100;
    const auto inner = outer->GetNode().CreateChild("Inner")->Add<Scope>();
    Square(inner->GetNode(), GREEN)->GetNode().SetPosition({0, 0, 5});
    Square(outer->GetNode(), BLUE, 2);
    EXPECT_TRUE(Shows({3, 0}, GREEN));
    EXPECT_TRUE(Shows({0, 0}, BLUE));

    // Half green over red gives 255 * 0.5, rounded to 128, in both channels.
    inner->alpha = 0.5f;
    EXPECT_TRUE(Shows({3, 0}, {128, 128, 0}));
    // The order of a scope still counts against its siblings: at -1 the inner one goes beneath the
    // red square, although it comes later in the hierarchy.
    inner->order = -1;
    EXPECT_TRUE(Shows({3, 0}, RED));
}

TEST_F(Drawing, CamerasDrawTheirLayersInOrderInTheirViewports) {
    // The Stage's camera is kept to layer 0, so the green square on layer 7 can reach the screen
    // only through the second camera.
    camera->layers = LayerMask::Only(0);
    Square(Root(), RED);
    const auto front = Load(R"({"components": {"Camera": {"order": 1, "layers": [7], "viewportMin": [0, 0.5],
                                                          "clearColor": "#0000ff"}}})");
    const auto layer = Load(R"({"layer": 7})");
    Square(Root(), GREEN, 4)->GetNode().SetParent(layer);
    // The second camera fills the upper half of the screen, so what stands at the world's origin
    // appears in the middle of that half, at 2.5. Beside the green square its clear colour hides
    // the red one.
    EXPECT_TRUE(Shows({0, 2.5f}, GREEN));
    EXPECT_TRUE(Shows({4, 2.5f}, BLUE));
    EXPECT_TRUE(Shows({0, -1}, RED));

    // Drawn first, the second camera is painted over by the one that covers the whole screen.
    front->Get<Camera>()->order = -1;
    EXPECT_TRUE(Shows({0, 2.5f}, RED));
}

TEST_F(Drawing, ARenderTextureIsUprightAndFreshEachFrame) {
    camera->layers = LayerMask::Only(0);
    // An order of 9 would put this camera after the one that draws the screen. Its texture must
    // nevertheless be ready before the screen reads it, or the picture would lag a frame behind.
    const auto studio = Load(R"({"layer": 7, "components": {"Camera": {"order": 9, "layers": [7]}}})");
    const auto texture = studio->Get<Camera>()->targetTexture = std::make_shared<RenderTexture>(40, 40);
    const auto model = Square(*studio, RED, 4);
    Square(Root(), BLUE);
    Square(Root(), WHITE)->sprite = std::make_shared<Sprite>(texture);

    model->GetNode().SetPosition({0, 3, 0});
    EXPECT_TRUE(Shows({0, 3}, RED));
    // Seeing blue here shows two things: the texture was cleared of the red from the drawing
    // before, and its upper end is still the upper end of what the camera sees.
    model->GetNode().SetPosition({0, -3, 0});
    EXPECT_TRUE(Shows({0, 3}, BLUE));
}

TEST_F(Drawing, MaterialsShade) {
    struct Case {
        const char* json;
        Pixel expected;
    };
    Square(Root(), BLUE);
    const auto red = Square(Root(), RED);
    // The cases draw red over blue. Without saturation, red becomes grey at about 0.3 of 255,
    // which is 76. Added to blue, it gives (255, 0, 255). The strength of the shadow is ignored
    // unless the SHADOW keyword is on, and at 0.5 it then lets half of the blue through.
    for (const auto& [json, expected] :
         {Case{R"({"floats": {"_Saturation": 0}})", {76, 76, 76}},
          {R"({"floats": {"_Additive": 1}})", {255, 0, 255}},
          {R"({"floats": {"_Flash": 1}})", WHITE},
          {R"({"floats": {"_Brightness": 0.5}})", {128, 0, 0}},
          {R"({"floats": {"_AO_Strength": 0}})", RED},
          {R"({"floats": {"_AO_Strength": 0.5}, "keywords": ["SHADOW"]})", {128, 0, 128}}}) {
        red->material = Material::Load(DataReader(Json::parse(json)));
        EXPECT_TRUE(Shows({0, 0}, expected)) << json;
    }

    // OwnMaterial gives the renderer a copy of its own at the first call and the same copy after
    // that. The material it was loaded with, which others may share, keeps its _Alpha of 1.
    const auto shared = red->material;
    red->OwnMaterial().SetFloat("_Alpha", 0);
    EXPECT_EQ(red->OwnMaterial().GetFloat("_Alpha"), 0);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1);
}

TEST_F(Drawing, ClipsNest) {
    // The outer rect spans x from -2 to 2 and y from 0 to 4; the inner one, placed relative to it,
    // spans x from 0 to 4 and y from -3 to 7. Only the overlap, x from 0 to 2 and y from 0 to 4,
    // may show. Of the points outside, the first is cut by the inner rect and the other two by the
    // outer.
    const auto outer = Load(R"({"position": [0, 2], "size": [4, 4], "components": {"ClipRect": {}}, "children": [
        {"position": [2, 0], "size": [4, 10], "components": {"ClipRect": {}}}]})");
    Square(*outer->Child(0), RED, 20);
    EXPECT_TRUE(Shows({1, 1}, RED));
    for (const Vec2 outside : {Vec2(-1, 1), Vec2(3, 1), Vec2(1, -1)})
        EXPECT_TRUE(Shows(outside, BLACK));
}

TEST_F(Drawing, AMaskAppliesBelowItselfAndToTheSpritesBesideItThatAsk) {
    const auto group = Root().CreateChild("Group");
    const auto mask = group->CreateChild("Mask")->Add<SpriteMask>();
    // Only the upper block is solid. With the mask at x = 2, that leaves x from 1.5 to 2.5 and y
    // from 0 to 1 as its inside.
    mask->sprite = Blocks({{WHITE}, {CLEAR}});
    mask->GetNode().SetPosition({2, 0, 0});
    const auto tile = Square(*group->CreateChild("Tile"), RED);
    // A sprite beside the mask takes no notice of it until maskInteraction asks for it.
    EXPECT_TRUE(Shows({0, 0}, RED));

    for (const bool inside : {true, false}) {
        tile->maskInteraction = inside ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask;
        EXPECT_TRUE(Shows({2, 0.5f}, inside ? RED : BLACK));
        EXPECT_TRUE(Shows({2, -0.5f}, inside ? BLACK : RED));
        EXPECT_TRUE(Shows({0, 0.5f}, inside ? BLACK : RED));
    }

    // A child of the mask is cut by it without asking. The tile is left on VisibleOutsideMask, so
    // within the mask only the green child can show.
    Square(mask->GetNode(), GREEN);
    EXPECT_TRUE(Shows({2, 0.5f}, GREEN));
    // A mask scaled to nothing has no inside: its child vanishes, and the tile, which shows
    // outside the mask, shows here too.
    mask->GetNode().SetLocalScale(0);
    EXPECT_TRUE(Shows({2, 0.5f}, RED));
}

TEST_F(Drawing, AHardHoleTakesTheShapeOfItsSpriteAndFollowsIt) {
    const auto hole = Square(Root(), WHITE, 4);
    hole->sprite = Blocks({{WHITE}, {CLEAR}});
    // The hole paints no colour of its own and only marks the pixels that its sprite really
    // covers, so the clear lower half marks nothing. It has to come before the red square in the
    // hierarchy, since the marks must be there when that square is drawn and left out of them.
    hole->material =
        Material::Load(DataReader(Json::parse(R"({"floats": {"_Stencil": 1, "_StencilOp": 2, "_ColorMask": 0}})")));
    Square(Root(), RED)->material =
        Material::Load(DataReader(Json::parse(R"({"floats": {"_Stencil": 1, "_StencilComp": 6}})")));
    EXPECT_TRUE(Shows({0, 1}, BLACK));
    EXPECT_TRUE(Shows({0, -1}, RED));
    // Marks do not outlast a drawing. The hole now spans x from 2 to 6, so the middle is whole
    // again.
    hole->GetNode().SetPosition({4, 0, 0});
    EXPECT_TRUE(Shows({0, 1}, RED));
}

TEST_F(Drawing, ASoftHoleOutlivesItsShapeAndNeedsNoGlToBeTaken) {
    const auto hole = Square(Root(), {255, 255, 255, 128}, 4);
    hole->GetNode().SetPosition({2, 2, 0});
    const auto mask = std::make_shared<RenderTexture>(50, 50, RenderTexture::Format::Red);
    // RenderOnce has to note down what the camera sees at this moment, for the hole is destroyed
    // before anything is drawn. The api name of Null below shows that no graphics have been
    // started even then.
    camera->RenderOnce(*mask, colors::BLACK);
    hole->GetNode().Destroy();
    RunFrames();
    EXPECT_EQ(engine.Graphics().apiName, "Null");

    Material& overlay = Square(Root(), RED)->OwnMaterial();
    overlay.SetTexture("_SoftMaskTex", mask);
    overlay.EnableKeyword("SOFTMASK");
    // The mask holds 128 where the hole was, and that share is taken away from the red: 255 - 128
    // = 127. Elsewhere the mask is black and takes nothing.
    EXPECT_TRUE(Shows({2, 2}, {127, 0, 0}));
    EXPECT_TRUE(Shows({2, -2}, RED));
}

TEST_F(Drawing, OneTextureIsOneDrawCallWhateverTheTintOrBlend) {
    // Tint and blending change from square to square, in steps of two and of three, so a call
    // could not hold all of them if either one ended it.
    for (int i = 0; i < 50; ++i)
        Square(Root(), i % 2 ? RED : BLUE, 1)->additive = i % 3 == 0;
    Square(Root(), GREEN)->GetNode().SetActive(false);
    // The figures of LastDrawing belong to the latest drawing, so one has to be made first. The
    // inactive square must add no quad.
    engine.Screenshot();
    EXPECT_EQ(engine.LastDrawing().drawCalls, 1);
    EXPECT_EQ(engine.LastDrawing().quads, 50);
}

/// A picture of one-texel squares, red and blue, which its mipmaps turn purple.
Bitmap CheckersBitmap() {
    constexpr int SIDE = 64;
    Bitmap bitmap{SIDE, SIDE};
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            bitmap.pixels.push_back((x + y) % 2 ? RED : BLUE);
    return bitmap;
}

std::shared_ptr<Sprite> Checkers() {
    return std::make_shared<Sprite>(std::make_shared<Texture>(CheckersBitmap()));
}

TEST_F(Drawing, APictureReadsTheMipmapThatGlWouldChooseAtAnyScale) {
    // A tiny copy drawn in the same call leaves GL to choose a mipmap for every pixel, the picture being too small to
    // repay a call of its own; alone, the picture is drawn from the one level that the renderer works out. The two must
    // look the same.
    const auto checkers = Checkers();
    const auto picture = Square(Root(), WHITE);
    const auto companion = Square(Root(), WHITE, 0.8f);
    // The picture is 64 texels wide, so 6.4 units show it at one texel a pixel, and 3.2 units
    // would halve it. The sizes below include one on either side of that, 3.3 and 3.1.
    picture->sprite = companion->sprite = checkers;
    companion->GetNode().SetPosition({4.5f, -4.5f, 0});
    // The companion covers x from 4.1 to 4.9, or pixels 91 to 99, so the first 88 columns leave it
    // out of the comparison.
    constexpr int COMPANION_CORNER = 88;
    for (const float degrees : {0.0f, 30.0f}) {
        for (const float side : {6.4f, 4.5f, 3.3f, 3.1f, 3.0f, 2.5f, 1.8f, 1.2f, 0.8f, 0.3f}) {
            picture->size = Vec2(side);
            picture->GetNode().SetLocalEuler({0, 0, degrees});
            companion->GetNode().SetActive(false);
            const Bitmap alone = engine.Screenshot();
            companion->GetNode().SetActive(true);
            const Bitmap together = engine.Screenshot();
            int differing = 0;
            for (int y = 0; y < COMPANION_CORNER; ++y)
                for (int x = 0; x < COMPANION_CORNER; ++x)
                    differing += alone.At(x, y) != together.At(x, y);
            EXPECT_EQ(differing, 0) << side << " units at " << degrees << " degrees";
        }
    }
}

TEST_F(Drawing, PartsOfOneCallShrunkUnalikeLookAsEachDoesAlone) {
    // Software GL draws the two by a call each, from a mipmap level each; other GL draws them in one.
    constexpr int SIDE = 256;
    Bitmap checks{SIDE, SIDE};
    // The blocks are two texels wide but three high, so pairs of rows straddle their edges: rows 0
    // and 1 average to a pure colour, rows 2 and 3 to purple. The first mipmap thus still has a
    // pattern, and reading another level would show, which one-texel checks, purple in every
    // mipmap, could not tell.
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            checks.pixels.push_back((x / 2 + y / 3) % 2 ? RED : BLUE);
    const auto picture = std::make_shared<Sprite>(std::make_shared<Texture>(checks));
    const auto whole = Square(Root(), WHITE, 6.4f);
    const auto shrunk = Square(Root(), WHITE, 2.4f);
    whole->sprite = shrunk->sprite = picture;
    whole->GetNode().SetPosition({-1.7f, 0, 0});
    shrunk->GetNode().SetPosition({3.4f, 0, 0});

    // Four times the screen: 256 pixels across the whole one and 96 across the other, which reads the second level.
    constexpr float SCALE = 4;
    const Bitmap together = engine.Screenshot(SCALE);
    // llvmpipe is the software driver of Mesa, which names itself so in the device name.
    const bool isSoftware = engine.Graphics().deviceName.find("llvmpipe") != std::string::npos;
    EXPECT_EQ(engine.LastDrawing().drawCalls, isSoftware ? 2 : 1);
    shrunk->GetNode().SetActive(false);
    const Bitmap wholeAlone = engine.Screenshot(SCALE);
    shrunk->GetNode().SetActive(true);
    whole->GetNode().SetActive(false);
    const Bitmap shrunkAlone = engine.Screenshot(SCALE);

    // At 40 pixels a unit, the whole one ends at x = 1.5, which is pixel 260, and the shrunk one
    // begins at 2.2, which is pixel 288.
    constexpr int GAP_MIDDLE = 274; // pixels from the left, between the two
    int differing = 0;
    for (int y = 0; y < together.height; ++y)
        for (int x = 0; x < together.width; ++x)
            differing += together.At(x, y) != (x < GAP_MIDDLE ? wholeAlone : shrunkAlone).At(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(Drawing, APictureFileFirstDrawnWholeIsShrunkThroughItsMipmaps) {
    // One that is shrunk when it first shows gets its mipmaps at once; one shown whole first gets them when shrunk.
    const auto shrunkAtOnce = Square(Root(), WHITE, 1.2f);
    shrunkAtOnce->sprite = PngSprite(CheckersBitmap(), "pages/checkers-small.png");
    const Bitmap expected = engine.Screenshot();
    // Hidden, not reused: the second sprite has a texture of its own, which has not been drawn at
    // any size yet.
    shrunkAtOnce->GetNode().SetActive(false);

    const auto shownWhole = Square(Root(), WHITE, 6.4f);
    shownWhole->sprite = PngSprite(CheckersBitmap(), "pages/checkers-large.png");
    engine.Screenshot();
    // At 1.2 units, 64 texels fall on 12 pixels. Without mipmaps the checks would come out as
    // stray red and blue pixels instead of the purple of the expected picture.
    shownWhole->size = Vec2(1.2f);
    EXPECT_EQ(engine.Screenshot().pixels, expected.pixels);
}

TEST_F(Drawing, OnlyWhatIsOpaqueThroughoutHidesWhatLiesBelow) {
    Square(Root(), RED);
    const auto cover = Square(Root(), WHITE, 4);
    cover->sprite = Blocks({{BLUE}});
    EXPECT_TRUE(Shows({0, 0}, BLUE));
    // The red square may be left out of the drawing only where the cover is solid. Both the alpha
    // of the tint and clear texels in the picture must prevent that, or black would show in place
    // of red.
    cover->color.a = 0.5f;
    EXPECT_TRUE(Shows({0, 0}, {127, 0, 128}));
    cover->color.a = 1;
    cover->sprite = Blocks({{BLUE, CLEAR}});
    EXPECT_TRUE(Shows({-1, 0}, BLUE));
    EXPECT_TRUE(Shows({1, 0}, RED));
}

TEST_F(Drawing, APlainWhiteSpriteShowsItsTintAsOneReadFromItsPictureDoes) {
    // The one is drawn without reading its picture, the other is not plain and is read: where its off-white block
    // does not reach, the two must look the same.
    constexpr Pixel OFF_WHITE{255, 255, 254, 255};
    // The cover spans pixels 40 to 60, and its off-white block begins at the middle, 50. Stopping
    // at 48 keeps clear of the pixels that filtering could blend with it.
    constexpr int FAR_FROM_OFF_WHITE = 48;
    Square(Root(), BLUE);
    const auto cover = Square(Root(), WHITE, 2);
    const auto plain = Blocks({{WHITE, WHITE}, {WHITE, WHITE}});
    const auto read = Blocks({{WHITE, WHITE}, {WHITE, OFF_WHITE}});
    for (const Color& tint : {Color{0.2f, 0.6f, 1, 0.5f}, Color{1, 1, 1, 0.25f}, Color{0.5f, 0, 0, 1}})
        for (const char* json : {R"({})", R"({"floats": {"_Saturation": 0}})", R"({"floats": {"_Additive": 1}})"}) {
            cover->color = tint;
            cover->material = Material::Load(DataReader(Json::parse(json)));
            cover->sprite = plain;
            const Bitmap shown = engine.Screenshot();
            cover->sprite = read;
            const Bitmap expected = engine.Screenshot();
            // Without this check, two screenshots that both lacked the cover would pass as equal.
            EXPECT_NE(shown.At(50, 40), BLUE) << "the cover shows";
            int differing = 0;
            for (int y = 0; y < FAR_FROM_OFF_WHITE; ++y)
                for (int x = 0; x < FAR_FROM_OFF_WHITE; ++x)
                    differing += shown.At(x, y) != expected.At(x, y);
            EXPECT_EQ(differing, 0) << json << " tinted " << tint.r << ", " << tint.g << ", " << tint.b << ", "
                                    << tint.a;
        }
}

TEST_F(Drawing, TexturesTakeTurnsInOneDrawCallEachUnlessTheyOverlap) {
    const auto red = Blocks({{RED}});
    std::vector<Ref<SpriteRenderer>> squares;
    // Red and white textures alternate from left to right, with a gap between neighbours. Since
    // none overlap, squares of one texture can be gathered into one call without changing the
    // picture.
    for (int i = 0; i < 4; ++i) {
        squares.push_back(Square(Root(), WHITE, 1));
        squares.back()->GetNode().SetPosition({-4.0f + 2.0f * static_cast<float>(i), 0, 0});
        if (i % 2 == 0)
            squares.back()->sprite = red;
    }
    EXPECT_TRUE(Shows({-4, 0}, RED));
    EXPECT_TRUE(Shows({-2, 0}, WHITE));
    EXPECT_EQ(engine.LastDrawing().drawCalls, 2);

    // The second white square now lies under the second red one, which must still cover it.
    squares[1]->GetNode().SetPosition({0, 0, 0});
    EXPECT_TRUE(Shows({0, 0}, RED));
    EXPECT_TRUE(Shows({2, 0}, WHITE));
    // The second red square can no longer be moved forward into the call of the first, because it
    // would then slip beneath the white one. That costs a third call.
    EXPECT_EQ(engine.LastDrawing().drawCalls, 3);
}

TEST_F(Drawing, WritesToATextureShowAfterItsFirstUpload) {
    const auto texture = std::make_shared<Texture>(3, 3);
    Square(Root(), GREEN, 3)->sprite = std::make_shared<Sprite>(texture);
    // This drawing uploads the texture while it is still clear, so the write that follows must
    // reach a copy that already exists.
    EXPECT_TRUE(Shows({0, 0}, BLACK));
    const std::vector<std::uint8_t> solid(4, 255);
    // The write fills columns and rows 1 and 2 with one byte a texel. Rows count from the top, so
    // the point (1, -1) lies in the last texel, and (-1.2, 1.2) in the first one, which stays
    // clear.
    texture->Write(1, 1, 2, 2, solid);
    EXPECT_TRUE(Shows({1, -1}, GREEN));
    EXPECT_TRUE(Shows({-1.2f, 1.2f}, BLACK));
    // Starting at 2, two texels would end at 4 in a texture of 3, and the write is refused rather
    // than cut short.
    EXPECT_THROW(texture->Write(2, 2, 2, 2, solid), std::out_of_range);
}

TEST_F(Drawing, ADamagedPictureIsReportedOnceByName) {
    // The texture that Square uses is changed before its first drawing. It becomes a picture file
    // without being given any PNG bytes here, so decoding fails when the square is drawn.
    TextureData& data = *white->texture->Data();
    data.source = TextureData::Source::Png;
    data.name = "pages/broken.png";
    Square(Root(), RED);
    EXPECT_TRUE(Shows({0, 0}, BLACK));
    // A second drawing would report the failure again if it were not remembered. The list below
    // must hold exactly one error.
    engine.Screenshot();
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("pages/broken.png")));
}

TEST_F(Drawing, PicturesFirstDrawnTogetherAllShowAndADamagedOneAmongThemIsReportedOnce) {
    const std::pair<Pixel, const char*> pictures[] = {
        {RED, "pages/red.png"}, {GREEN, "pages/green.png"}, {BLUE, "pages/blue.png"}, {WHITE, "pages/broken.png"}};
    // The four squares stand at -4.5, -1.5, 1.5 and 4.5, so the first drawing needs all four
    // pictures at once. The bytes of the last are damaged before that, and its failure must not
    // touch the other three.
    for (int i = 0; i < 4; ++i) {
        const auto square = Square(Root(), WHITE, 2);
        square->GetNode().SetPosition({3 * i - 4.5f, 0, 0});
        square->sprite = PngSprite(Filled(pictures[i].first), pictures[i].second);
        if (i == 3)
            square->sprite->texture->Data()->png = "not a picture";
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Shows({3 * i - 4.5f, 0}, pictures[i].first)) << pictures[i].second;
    EXPECT_TRUE(Shows({4.5f, 0}, BLACK));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("pages/broken.png")));
}

TEST_F(Drawing, APictureShownAtAnEighthOfItsSizeShowsTheMeanOfItsTexels) {
    Bitmap checks{80, 80};
    for (int y = 0; y < checks.height; ++y)
        for (int x = 0; x < checks.width; ++x)
            checks.pixels.push_back((x + y) % 2 ? RED : BLUE);
    // 80 texels fall on 10 pixels, so each pixel stands for 8 by 8 of them, half red and half
    // blue: 127.5, rounded to 128. Reading just a few texels would give a colour that leans to one
    // side. Both ways of making a texture have to provide the mipmaps for this.
    for (const bool fromFile : {false, true}) {
        const auto square = Square(Root(), WHITE, 1);
        square->sprite = fromFile ? PngSprite(checks, "pages/checks.png")
                                  : std::make_shared<Sprite>(std::make_shared<Texture>(checks));
        EXPECT_TRUE(Shows({0, 0}, {128, 0, 128})) << (fromFile ? "decoded" : "made in memory");
        square->GetNode().Destroy();
        RunFrame();
    }
}

/// A soft white ring on a clear picture, with a shape that leaves its clear middle and corners out: the shape lies
/// farther from the ring than any filtering reads, with some spokes reaching beyond the picture's edge. Its first-level
/// shape keeps just clear of what filtering reads from the first level: the ink lies from 39 to 45 texels out of 64.
std::shared_ptr<Sprite> ShapedRing() {
    constexpr int SIDE = 128;
    Bitmap ring{SIDE, SIDE};
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const float radius = glm::length(Vec2(x, y) + 0.5f - Vec2(SIDE / 2));
            // Alpha is full at a radius of 42 texels and falls to nothing at 39 and 45; at 43.5 it
            // is half.
            const auto alpha = static_cast<std::uint8_t>(255 * Clamp01(1 - std::abs(radius - 42) / 3));
            ring.pixels.push_back({255, 255, 255, alpha});
        }
    const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(ring));
    for (int spoke = 0; spoke < 16; ++spoke) {
        // Each spoke holds an inner and an outer radius as shares of half the side, 64 texels. The
        // wide shape runs from 22.4 to 61.4 or 76.8, the latter beyond the edge, and the tight one
        // from 36.5 to 48.6, a few texels clear of the ink on both sides.
        sprite->shape.emplace_back(0.35f, spoke % 2 ? 1.2f : 0.96f);
        sprite->firstLevelShape.emplace_back(0.57f, 0.76f);
    }
    return sprite;
}

/// The share of `rect` that the quads of `picture` cover, checking that they keep within it.
float CoveredShare(const Picture& picture, const Rect& rect) {
    float covered = 0;
    // Every four vertices form a quad, split into the triangles 0, 1, 2 and 0, 2, 3. Half the
    // determinant of two edges is the area of a triangle, and its sign, which depends on the
    // winding, is dropped. Quads that overlapped would be counted twice.
    for (size_t quad = 0; quad < picture.vertices.size(); quad += 4)
        for (const size_t second : {1, 2}) {
            const Vec2 corner(picture.vertices[quad].position);
            const glm::mat2 edges(Vec2(picture.vertices[quad + second].position) - corner,
                                  Vec2(picture.vertices[quad + second + 1].position) - corner);
            covered += std::abs(glm::determinant(edges)) / 2;
            for (size_t k = quad; k < quad + 4; ++k) {
                const Vec2 position(picture.vertices[k].position);
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(position, rect.min)) &&
                            glm::all(glm::lessThanEqual(position, rect.max)));
            }
        }
    return covered / (rect.Width() * rect.Height());
}

TEST_F(Drawing, ASpriteWithAShapeDrawsItsRingAloneAndLooksTheSame) {
    const auto shaped = ShapedRing();
    // The copy shares the texture, so the two sprites read the same texels and differ only in the
    // outline that is drawn.
    auto whole = std::make_shared<Sprite>(*shaped);
    whole->shape.clear();

    // Drawn 512 pixels wide, only the first level is read, and the tighter ring is drawn; 32 pixels wide it is
    // shrunk; 100 pixels wide it is too small for its clear parts to repay the tighter ring's corners.
    const Rect rect{Vec2(-1), Vec2(1)};
    for (const float pixels : {512.0f, 100.0f, 32.0f}) {
        Picture picture;
        picture.viewport = {Vec2(0), Vec2(512)};
        // The rect is 2 units wide, which fills clip space and so all 512 pixels at a scale of 1.
        // A scale of 100 / 512 makes it 100 pixels wide.
        picture.worldToClip = glm::scale(Mat4(1), Vec3(pixels / 512, pixels / 512, 1));
        DrawList list(picture);
        list.AddSprite(*shaped, rect, {1, 1, 1, 1});
        const float share = CoveredShare(picture, rect);
        EXPECT_LT(share, 0.8f) << "the middle and the corners are left out at " << pixels << " pixels";
        // With evenly spread spokes, the tight ring covers about 0.19 of the rect and the wide one
        // at most 0.79, so 0.35 tells which of them was drawn.
        EXPECT_EQ(share < 0.35f, pixels == 512) << pixels << " pixels";
    }

    Square(Root(), BLUE);
    const auto ring = Square(Root(), WHITE);
    ring->color = {1, 0.8f, 0.2f, 0.9f};
    for (const float degrees : {0.0f, 30.0f})
        for (const float side : {14.0f, 7.0f, 3.1f, 1.3f, 0.6f}) { // the first two read the first level alone
            ring->size = Vec2(side);
            ring->GetNode().SetLocalEuler({0, 0, degrees});
            ring->sprite = whole;
            const Bitmap expected = engine.Screenshot();
            ring->sprite = shaped;
            // GL works out a pixel's texture coordinates from other corners, which may round the last bit otherwise.
            const Bitmap seen = engine.Screenshot();
            int differing = 0;
            for (size_t i = 0; i < seen.pixels.size(); ++i) {
                const Pixel a = seen.pixels[i];
                const Pixel b = expected.pixels[i];
                const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                EXPECT_LE(most, 1) << "at " << i % seen.width << ", " << i / seen.width;
                differing += most > 0;
            }
            // A difference of one step in a channel is let pass, but only in a few pixels. A seam
            // or a missing edge along the shape would exceed one of the two limits.
            EXPECT_LE(differing, 10) << side << " units at " << degrees << " degrees";
        }
}

TEST_F(Drawing, APictureDecodedAheadShowsAsOneDecodedWhenFirstDrawn) {
    // Decoded ahead with its mipmaps, it keeps them only if it is first drawn shrunk.
    const auto square = Square(Root(), WHITE);
    square->sprite = Blocks({{BLUE}});
    // Something is drawn first, so that the decoding ahead below happens with the graphics already
    // running.
    engine.Screenshot();
    for (const float side : {6.4f, 1.2f}) {
        square->size = Vec2(side);
        square->sprite = PngSprite(CheckersBitmap(), "pages/checkers-as-drawn.png");
        const Bitmap expected = engine.Screenshot();
        // Each comparison takes a new sprite, because one that has been drawn is decoded already
        // and would not go through the path under test.
        square->sprite = PngSprite(CheckersBitmap(), "pages/checkers-ahead.png");
        engine.DecodeAhead(*square->sprite->texture);
        EXPECT_EQ(engine.Screenshot().pixels, expected.pixels) << side << " units";
        // 6.4 becomes 1.3 and 1.2 becomes 6.5, so a picture first shown whole is then shrunk, and
        // one first shown shrunk is then enlarged. Both must match a picture that is decoded only
        // at the new size.
        square->size = Vec2(7.7f - side);
        const Bitmap later = engine.Screenshot();
        square->sprite = PngSprite(CheckersBitmap(), "pages/checkers-new.png");
        EXPECT_EQ(later.pixels, engine.Screenshot().pixels) << "then at " << 7.7f - side << " units";
    }
}

TEST_F(Drawing, APictureDecodedAheadIsUploadedBeforeItIsDrawnAndKeptUntilThen) {
    const auto square = Square(Root(), WHITE, 2);
    square->sprite = PngSprite(Filled(GREEN), "pages/green.png");
    square->GetNode().SetActive(false);
    engine.Screenshot();
    engine.DecodeAhead(*square->sprite->texture);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // long enough to decode it
    // Decoding goes on beside this thread, and its result is taken up by a drawing. This one
    // uploads the picture although its square is still hidden.
    engine.Screenshot();
    // Unloading lets go of pictures not shown, but not of one that waits for its first showing.
    Engine::UnloadUnusedAssets();
    RunFrame();
    // The wait gives an unloading the time it takes to drop pictures that have gone unshown, and
    // the drawing after it gives it the occasion.
    RunSeconds(Renderer::SETTLING_SECONDS);
    engine.Screenshot();
    // Damaged bytes would show if it were decoded now.
    square->sprite->texture->Data()->png = "damaged";
    square->GetNode().SetActive(true);
    EXPECT_TRUE(Shows({0, 0}, GREEN));
    EXPECT_THAT(errors.Take(), testing::IsEmpty());

    // Once shown, it goes like any other.
    square->GetNode().SetActive(false);
    Engine::UnloadUnusedAssets();
    RunFrame();
    RunSeconds(Renderer::SETTLING_SECONDS);
    engine.Screenshot();
    square->GetNode().SetActive(true);
    // The copy is gone, so the picture is decoded again, now from the damaged bytes: black shows,
    // and the error names it.
    EXPECT_TRUE(Shows({0, 0}, BLACK));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("pages/green.png")));
}

TEST_F(Drawing, UnloadingLetsGoOfTheGraphicsCopiesOfThePicturesNotShownNext) {
    const auto shown = Square(Root(), WHITE, 2);
    shown->GetNode().SetPosition({-3, 0, 0});
    shown->sprite = PngSprite(Filled(GREEN), "pages/green.png");
    const auto hidden = Square(Root(), WHITE, 2);
    hidden->GetNode().SetPosition({3, 0, 0});
    hidden->sprite = PngSprite(Filled(BLUE), "pages/blue.png");
    EXPECT_TRUE(Shows({-3, 0}, GREEN));
    EXPECT_TRUE(Shows({3, 0}, BLUE));

    // Damaged bytes show only where a picture is decoded again.
    for (const auto& square : {shown, hidden})
        square->sprite->texture->Data()->png = "damaged";
    hidden->GetNode().SetActive(false);
    // Unloading judges by what the next frame shows. The green picture is in it and keeps its
    // copy, while the blue one, hidden just before, loses its own and must be decoded again.
    Engine::UnloadUnusedAssets();
    RunFrame();
    EXPECT_TRUE(Shows({-3, 0}, GREEN));
    hidden->GetNode().SetActive(true);
    EXPECT_TRUE(Shows({3, 0}, BLACK));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("pages/blue.png")));

    // What was still shown then goes a little later, if it is no longer shown by then.
    shown->GetNode().SetActive(false);
    // Unloading is not asked for a second time. The earlier request still applies to the green
    // picture, which has to stay hidden until the settling time is over and a drawing has been
    // made.
    RunSeconds(Renderer::SETTLING_SECONDS);
    engine.Screenshot();
    shown->GetNode().SetActive(true);
    EXPECT_TRUE(Shows({-3, 0}, BLACK));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("pages/green.png")));
}

} // namespace
} // namespace tallowby::test
