#pragma once

#include "game/level/gfx/M3Gfx.h"
#include "game/level/hints/HintOutline.h"

namespace tallowby::game {

/// The pieces of a move hint. Those of the outline come placed, and emit for `duration` seconds.
class HintGfx final : public MechGfx<HintGfx> {
public:
    void Populate(const match3::LevelRound&) override;

    M3GfxObject& GetAngle(const HintOutline::Corner& corner, const Ref<Node>& parent, float duration);
    M3GfxObject& GetLine(const HintOutline::Run& run, const Ref<Node>& parent, float duration);
    M3GfxObject& GetStar(const HintOutline::Run& run, const Ref<Node>& parent, float duration);
    /// The lit picture of a gem, to be played over it.
    M3GfxAnimation& GetHintElement(int colorId, const Ref<Node>& parent);

private:
    M3GfxImagePool _frameAnglePool{GetPrefab("Hints_Angle")};
    M3GfxImagePool _frameLinePool{GetPrefab("Hints_Line")};
    M3GfxImagePool _frameStarsPool{GetPrefab("Hints_Stars")};
    ByAnimatorM3GfxAnimationPool _elementHintPool{GetPrefab("Hint_SimpleTile_Element")};
};

} // namespace tallowby::game
