/*
 * Takes a mask box apart: the cover goes first, then one mask for each hit that finds a fitting
 * one, and the box leaves with its last mask.
 */
#include "match3/elements/maskbox/MaskBoxMech.h"

namespace tallowby::match3 {

void MaskBoxMech::Damage(MaskBox& box, BoardCell& cell, const Hit& hit) {
    if (!IsFirstHitFromSource(box, hit) || box.IsIgnored(hit))
        return;
    if (box.TryTakeCover(hit)) {
        if (listener)
            listener->OnMaskBoxCoverDestroyed(box);
        return;
    }
    // An empty result costs the box nothing: no unit is taken and no goal counted.
    const auto colorId = TakeColoredPart(box.maskColorIds, hit, api->random);
    if (!colorId)
        return;
    if (listener)
        listener->OnMaskBoxMaskRemoved(box, *colorId);
    box.TakeUnit(cell);
    CountGoal(box.rect.CenterPoint());
    if (!box.maskColorIds.empty())
        return;
    if (listener)
        listener->OnMaskBoxDestroyed(box);
    Remove(box);
}

} // namespace tallowby::match3
