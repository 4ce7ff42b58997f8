#pragma once

#include <deque>

#include "game/level/gfx/M3Gfx.h"

namespace tallowby::match3 {
struct WallSeam;
}

namespace tallowby::game {

/// The walls: a stone block on each cell, the joints between blocks, and a footing under the whole wall.
struct WallMechGfx final : MechGfx<WallMechGfx> {
    WallMechGfx();

    void Populate(const match3::LevelRound& levelRound) override;

    /// The footing's piece for a node of that code (1 to 15; see `ViewsDotCoder`).
    M3GfxImage& GetBottomElement(int code, const Ref<Node>& parent, Vec3 position);
    /// With the brick that the model has drawn for it.
    M3GfxAnimation& GetBorder(const match3::WallSeam& seam, const Ref<Node>& parent, Vec3 position);

    /// Where four blocks meet.
    ByAnimatorM3GfxAnimationPool pointBorder{GetPrefab("Wall_border_point")};
    /// States "idle1" to "idle5" and "damage1" to "damage4", by the cell's level.
    ByAnimatorM3GfxAnimationPool element{GetPrefab("Wall_Element")};
    ByActivationM3GfxAnimationPool damageFx{GetPrefab("Wall_damage"), 1.3f};
    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Wall_destroy"), 2.3f};

private:
    std::deque<M3GfxImagePool> _bottomElements;
    /// The first two go across a joint to the right, the others across one downward.
    Sprites _bricks = GetSprites("bricks_", 1, 4);
    ByAnimatorM3GfxAnimationPool _rightBorder{GetPrefab("Wall_border_right")};
    ByAnimatorM3GfxAnimationPool _downBorder{GetPrefab("Wall_border_down")};
};

} // namespace tallowby::game
