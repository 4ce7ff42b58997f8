/*
 * Moves or shrinks a rectangle by the margins between the screen and its safe area. `OnWake`
 * stores the starting position, and `OnStart` picks the mode from the fields that `Bind` has read.
 */
#include "game/app/SafeArea.h"

#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(SafeArea);
FIELD_ENUM(SafeArea::ESide, "left", "right", "top", "bottom");
FIELD_ENUM(SafeArea::EType, "move", "fill");

void SafeArea::Bind(Fields& fields) {
    fields("sides", _sides)("type", _type)("topFactor", _topFactor);
}

void SafeArea::OnWake() {
    _initPosition = GetNode().AnchoredPosition();
}

void SafeArea::OnStart() {
    const Rect safe = Screen::SafeArea();
    if (_type == EType::Fill)
        ApplyFill(safe.min, Screen::Size() - safe.max);
    else if (!_sides.empty())
        ApplyMove(safe.min, Screen::Size() - safe.max);
}

bool SafeArea::Has(ESide side) const {
    return std::ranges::find(_sides, side) != _sides.end();
}

// Right wins over left and bottom over top when both are listed. With a top margin of 100, "top"
// alone shifts the node by -100 from its stored position.
void SafeArea::ApplyMove(Vec2 low, Vec2 high) const {
    const float dx = Has(ESide::Right) ? -high.x : Has(ESide::Left) ? low.x : 0;
    const float dy = Has(ESide::Bottom) ? low.y : Has(ESide::Top) ? -high.y : 0;
    GetNode().SetAnchoredPosition(_initPosition + Vec2(dx, dy));
}

// Listed sides have their offset replaced, not increased; the others keep theirs. A top margin of
// 100 with a `topFactor` of 0.5 gives an upper offset of -50.
void SafeArea::ApplyFill(Vec2 low, Vec2 high) const {
    Node& node = GetNode();
    const Vec2 min = node.OffsetMin();
    const Vec2 max = node.OffsetMax();
    node.SetOffsets({Has(ESide::Left) ? low.x : min.x, Has(ESide::Bottom) ? low.y : min.y},
                    {Has(ESide::Right) ? -high.x : max.x, Has(ESide::Top) ? -high.y * _topFactor : max.y});
}

} // namespace tallowby::game
