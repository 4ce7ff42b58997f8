/*
 * Empties an orange box one orange per hit once its cover is gone, and removes it after the last.
 */
#include "match3/elements/orangebox/OrangeBoxMech.h"

#include "match3/M3.h"

namespace tallowby::match3 {

void OrangeBoxMech::Damage(OrangeBox& box, BoardCell& cell, const Hit& hit) {
    if (box.IsIgnored(hit))
        return;
    if (box.TryTakeCover(hit)) {
        if (listener)
            listener->OnOrangeBoxCoverDestroyed(box);
        return;
    }
    --box.orangeCount;
    box.TakeUnit(cell);
    // Comes after the decrement, which sets the turn, and before the listener is called, which may
    // read the side.
    box.lastOrangeFliesRight = ChooseFlightToRight(box);
    if (listener)
        listener->OnOrangeBoxOrangeCountChanged(box);
    CountGoal(box.rect.CenterPoint());
    if (box.orangeCount > 0)
        return;
    if (listener)
        listener->OnOrangeBoxDestroyed(box);
    Remove(box);
}

// Away from a near edge of the screen; elsewhere the oranges take turns: by chance, to the right, to the left.
bool OrangeBoxMech::ChooseFlightToRight(const OrangeBox& box) {
    constexpr int EDGE_WIDTH = 2;
    const int screenCol = box.rect.CenterCell().col + M3::BOARD_MAX_COL_COUNT - api->BoardArea().colCount;
    if (screenCol >= M3::BOARD_MAX_COL_COUNT - EDGE_WIDTH)
        return false;
    if (screenCol <= EDGE_WIDTH)
        return true;
    // The number of oranges taken before this one, modulo three: with 9 left it is 0, with 8 it is
    // 1, with 7 it is 2, and with 6 it is 0 again.
    const int turn = (OrangeBox::MAX_ORANGE_COUNT - 1 - box.orangeCount) % 3;
    return turn == 0 ? api->random.GetBool(0.5f) : turn == 1;
}

} // namespace tallowby::match3
