#pragma once

namespace tallowby::game {

class BoostsController;
class Drop;
class MoneyController;

/// Grants rewards.
class DropController {
public:
    DropController(MoneyController& money, BoostsController& boosts) : _money(money), _boosts(boosts) {}

    /// Grants currencies, boosters and unlimited time, but not the drop's lives.
    void ApplyDrop(const Drop& drop);

private:
    MoneyController& _money;
    BoostsController& _boosts;
};

} // namespace tallowby::game
