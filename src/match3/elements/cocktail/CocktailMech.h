#pragma once

#include <array>
#include <vector>

#include "match3/elements/common/SquareMech.h"

namespace tallowby::match3 {

class CocktailBox : public SquareElement {
public:
    static constexpr std::array BOTTLE_COLOR_IDS{1, 2, 3, 4, 1, 2, 3, 4};
    static constexpr int UNIT_COUNT = BOTTLE_COLOR_IDS.size();

    /// Of the bottles that are left.
    std::vector<int> bottleColorIds{BOTTLE_COLOR_IDS.begin(), BOTTLE_COLOR_IDS.end()};
};

class ICocktailMechListener {
public:
    virtual ~ICocktailMechListener() = default;
    /// The bottle has left the box's list; the goal is counted next.
    virtual void OnCocktailBoxBottleRemoved(const CocktailBox&, int /*bottleColorId*/) {}
    /// After the last bottle, before the box leaves the list and its cells.
    virtual void OnCocktailBoxDestroyed(const CocktailBox&) {}
};

/// A cocktail has eight bottles, each of which counts. A match takes a bottle of its colour, a blast any.
class CocktailMech final : public SquareMech<CocktailBox>, public IWeakHitSenseMech {
public:
    /// How long an emptied box keeps the board from settling, in ms.
    static constexpr int BLOW_DELAY = 1000;

    CocktailMech() : SquareMech(&BoardCell::cocktailBox) {}

    const std::vector<CocktailBox*>& Boxes() const { return Elements(); }

    ICocktailMechListener* listener = nullptr;

private:
    bool NeedsGoalOfAll() const override { return true; }
    void Damage(CocktailBox& box, BoardCell& cell, const Hit& hit) override;
};

} // namespace tallowby::match3
