/*
 * Takes one bottle per accepted hit, counts it, and removes the box when none is left, so a full
 * box counts eight times.
 */
#include "match3/elements/cocktail/CocktailMech.h"

namespace tallowby::match3 {

void CocktailMech::Damage(CocktailBox& box, BoardCell& cell, const Hit& hit) {
    if (!IsFirstHitFromSource(box, hit))
        return;
    const auto colorId = TakeColoredPart(box.bottleColorIds, hit, api->random);
    if (!colorId)
        return;
    if (listener)
        listener->OnCocktailBoxBottleRemoved(box, *colorId);
    box.TakeUnit(cell);
    CountGoal(box.rect.CenterPoint());
    if (!box.bottleColorIds.empty())
        return;
    if (listener)
        listener->OnCocktailBoxDestroyed(box);
    Remove(box);
    // The empty action has no work to do; it is scheduled only for the time it takes.
    api->ScheduleAction(BLOW_DELAY, [] {});
}

} // namespace tallowby::match3
