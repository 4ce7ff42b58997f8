#pragma once

#include <vector>

#include "match3/elements/common/SquareMech.h"

namespace tallowby::match3 {

class Suitcase : public LevelledSquare<5> {};

class ISuitcaseMechListener {
public:
    virtual ~ISuitcaseMechListener() = default;
    virtual void OnSuitcaseLevelChanged(const Suitcase&) {}
    /// Before it leaves the list and its cells.
    virtual void OnSuitcaseDestroyed(const Suitcase&) {}
};

/// A suitcase takes five blasts; matches beside it do nothing.
class SuitcaseMech final : public LevelledSquareMech<Suitcase> {
public:
    SuitcaseMech() : LevelledSquareMech(&BoardCell::suitcase) {}

    const std::vector<Suitcase*>& Suitcases() const { return Elements(); }

    ISuitcaseMechListener* listener = nullptr;

private:
    void ReportDamage(const Suitcase& suitcase) override {
        if (listener)
            suitcase.level > 0 ? listener->OnSuitcaseLevelChanged(suitcase) : listener->OnSuitcaseDestroyed(suitcase);
    }
};

} // namespace tallowby::match3
