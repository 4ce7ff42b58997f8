/*
 * Gives rendering tests a fixed camera, builders for simple content and a check of single pixels.
 * World and screen are tied by one scale of 10 pixels per unit, on which both the size of the
 * blocks and the lookup in Shows depend.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"
#include "support/EngineTest.h"

namespace tallowby::test {

constexpr Pixel BLACK{0, 0, 0, 255};
constexpr Pixel WHITE{255, 255, 255, 255};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
constexpr Pixel CLEAR{};

/// A screen of 100 by 100 pixels, showing the world from -5 to 5 on both axes.
class Stage : public EngineTest {
protected:
    // The base and the member initializers run before this body, so the camera already exists
    // here.
    Stage() : EngineTest({.screenSize = glm::ivec2(100)}) { camera->GetNode().SetPosition({0, 0, -10}); }

    /// Blocks of colour, top row first, each one unit square.
    static std::shared_ptr<Sprite> Blocks(const std::vector<std::vector<Pixel>>& rows) {
        // Also used as pixelsPerUnit, which is what makes a block one unit wide. Rows must not be
        // empty and must be at least as long as the first, since its length sets the width.
        constexpr int BLOCK = 10;
        Bitmap bitmap{static_cast<int>(rows[0].size()) * BLOCK, static_cast<int>(rows.size()) * BLOCK};
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.pixels.push_back(rows[y / BLOCK][x / BLOCK]);
        const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(bitmap));
        sprite->pixelsPerUnit = BLOCK;
        return sprite;
    }

    // The default side of 10 fills the whole view. Channels are scaled from 0..255 to 0..1, alpha
    // included.
    Ref<SpriteRenderer> Square(Node& parent, Pixel color, float side = 10) {
        const auto renderer = parent.CreateChild("Square")->Add<SpriteRenderer>();
        renderer->sprite = white;
        renderer->size = Vec2(side);
        renderer->color = Color(color.r, color.g, color.b, color.a) / 255.0f;
        return renderer;
    }

    static Ref<Node> Load(const char* json) { return Template::Load(DataReader(Json::parse(json)))->Instantiate(); }

    /// Whether the screen shows `expected` at a point of the world.
    testing::AssertionResult Shows(Vec2 point, Pixel expected) {
        // Leaves room for rounding in the colours; alpha is not compared.
        constexpr int TOLERANCE = 3;
        // Screen rows grow downwards, hence the minus: (3, -3) is read at pixel (80, 80). An x of
        // 5 or a y of -5 gives 100, one past the last pixel.
        const Pixel seen =
            engine.Screenshot().At(static_cast<int>(50 + point.x * 10), static_cast<int>(50 - point.y * 10));
        if (std::max({std::abs(seen.r - expected.r), std::abs(seen.g - expected.g), std::abs(seen.b - expected.b)}) <=
            TOLERANCE)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << fmt::format("it shows ({}, {}, {})", seen.r, seen.g, seen.b);
    }

    Ref<Camera> camera = Root().CreateChild("Camera")->Add<Camera>();
    std::shared_ptr<Sprite> white = Blocks({{WHITE}});
};

} // namespace tallowby::test
