#pragma once

#include <vector>

#include "match3/elements/common/SquareMech.h"

namespace tallowby::match3 {

class OrangeBox : public CoveredSquare {
public:
    static constexpr int MAX_ORANGE_COUNT = 10;
    static constexpr int UNIT_COUNT = MAX_ORANGE_COUNT;

    int orangeCount = MAX_ORANGE_COUNT;
    /// The side to which the orange just taken flies. It may be drawn from the round's generator, so the model chooses
    /// it and the view only reads it.
    bool lastOrangeFliesRight = false;
};

class IOrangeBoxMechListener {
public:
    virtual ~IOrangeBoxMechListener() = default;
    virtual void OnOrangeBoxCoverDestroyed(const OrangeBox&) {}
    /// Also for the last orange. The goal is counted next.
    virtual void OnOrangeBoxOrangeCountChanged(const OrangeBox&) {}
    /// Before it leaves the list and its cells.
    virtual void OnOrangeBoxDestroyed(const OrangeBox&) {}
};

/// Under its cover an orange box has ten oranges, each of which counts. Every hit on any of its cells takes one.
class OrangeBoxMech final : public SquareMech<OrangeBox>, public IWeakHitSenseMech {
public:
    OrangeBoxMech() : SquareMech(&BoardCell::orangeBox) {}

    const std::vector<OrangeBox*>& Boxes() const { return Elements(); }

    IOrangeBoxMechListener* listener = nullptr;

private:
    void Damage(OrangeBox& box, BoardCell& cell, const Hit& hit) override;
    bool ChooseFlightToRight(const OrangeBox& box);
};

} // namespace tallowby::match3
