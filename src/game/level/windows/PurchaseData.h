#pragma once

#include "game/analytics/events/UpdateData.h"

namespace tallowby::game {

/// How a visit to the booster purchase window ended.
struct PurchaseData {
    bool isBought = false;
    UpdateData updateData;
};

} // namespace tallowby::game
