#pragma once

#include <array>
#include <vector>

#include "match3/elements/common/SquareMech.h"

namespace tallowby::match3 {

class MaskBox : public CoveredSquare {
public:
    static constexpr std::array MASK_COLOR_IDS{1, 2, 3, 4};
    static constexpr int UNIT_COUNT = MASK_COLOR_IDS.size();

    /// Of the masks that are left.
    std::vector<int> maskColorIds{MASK_COLOR_IDS.begin(), MASK_COLOR_IDS.end()};
};

class IMaskBoxMechListener {
public:
    virtual ~IMaskBoxMechListener() = default;
    virtual void OnMaskBoxCoverDestroyed(const MaskBox&) {}
    /// The colour has left the box's list; the goal is counted next.
    virtual void OnMaskBoxMaskRemoved(const MaskBox&, int /*maskColorId*/) {}
    /// After the last mask, before the box leaves the list and its cells.
    virtual void OnMaskBoxDestroyed(const MaskBox&) {}
};

/// Under its cover a mask box has four masks, each of which counts. A match takes the mask of its colour, a blast any.
class MaskBoxMech final : public SquareMech<MaskBox>, public IWeakHitSenseMech {
public:
    MaskBoxMech() : SquareMech(&BoardCell::maskBox) {}

    const std::vector<MaskBox*>& Boxes() const { return Elements(); }

    IMaskBoxMechListener* listener = nullptr;

private:
    bool NeedsGoalOfAll() const override { return true; }
    void Damage(MaskBox& box, BoardCell& cell, const Hit& hit) override;
};

} // namespace tallowby::match3
