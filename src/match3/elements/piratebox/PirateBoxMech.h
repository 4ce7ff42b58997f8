#pragma once

#include <vector>

#include "match3/elements/common/SquareMech.h"

namespace tallowby::match3 {

class PirateBox : public LevelledSquare<4> {};

class IPirateBoxMechListener {
public:
    virtual ~IPirateBoxMechListener() = default;
    virtual void OnPirateBoxLevelChanged(const PirateBox&) {}
    /// Before it leaves the list and its cells.
    virtual void OnPirateBoxDestroyed(const PirateBox&) {}
};

/// A pirate box takes four matches or blasts.
class PirateBoxMech final : public LevelledSquareMech<PirateBox>, public IWeakHitSenseMech {
public:
    PirateBoxMech() : LevelledSquareMech(&BoardCell::pirateBox) {}

    const std::vector<PirateBox*>& Boxes() const { return Elements(); }

    IPirateBoxMechListener* listener = nullptr;

private:
    void ReportDamage(const PirateBox& box) override {
        if (listener)
            box.level > 0 ? listener->OnPirateBoxLevelChanged(box) : listener->OnPirateBoxDestroyed(box);
    }
};

} // namespace tallowby::match3
