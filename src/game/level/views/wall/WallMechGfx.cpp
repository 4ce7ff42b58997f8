/*
 * Serves the wall views with pooled graphics: the footing's pieces, picked by node code, and the
 * joints, dressed with their bricks. The pools start empty and are filled ahead only for a round
 * that has walls.
 */
#include "game/level/views/wall/WallMechGfx.h"

#include "match3/elements/wall/WallMech.h"
#include "match3/rules/LevelRound.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {

REGISTER_GFX_BLOCK(WallMechGfx);

namespace {

constexpr int LAST_NODE_CODE = 15;
constexpr int BOTTOM_POOL_SIZE = 5;

} // namespace

WallMechGfx::WallMechGfx() {
    for (int code = 1; code <= LAST_NODE_CODE; ++code)
        _bottomElements.emplace_back(GetPrefab("Wall_Bottom_Element" + std::to_string(code)));
}

void WallMechGfx::Populate(const match3::LevelRound& levelRound) {
    if (!levelRound.HasMech<match3::WallMech>())
        return;
    for (M3GfxImagePool& pool : _bottomElements)
        pool.Populate(BOTTOM_POOL_SIZE);
}

// Codes start at 1 and the list at 0, so code 15 takes index 14. Code 0, a node that touches no
// cell, makes `at` throw.
M3GfxImage& WallMechGfx::GetBottomElement(int code, const Ref<Node>& parent, Vec3 position) {
    return _bottomElements.at(code - 1).GetInstance(parent, position);
}

M3GfxAnimation& WallMechGfx::GetBorder(const match3::WallSeam& seam, const Ref<Node>& parent, Vec3 position) {
    // A pooled joint may still wear the brick of its last use, so the sprite is set each time.
    M3GfxAnimation& border = (seam.isDown ? _downBorder : _rightBorder).GetInstance(parent, position);
    border.Display().Child(0)->Get<SpriteRenderer>()->sprite = _bricks.at(seam.brickSprite);
    return border;
}

} // namespace tallowby::game
