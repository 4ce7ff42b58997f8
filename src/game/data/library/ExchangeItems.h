#pragma once

#include <memory>
#include <string_view>

#include "game/data/library/LibraryFwd.h"
#include "platform/core/Namespace.h"

namespace tallowby::platform {
class Sprite;
}

namespace tallowby::game {

/// An amount of something that the player gains or pays.
class IExchangeItem {
public:
    virtual ~IExchangeItem() = default;

    int Count() const { return _count; }
    void AddCount(int delta);

    /// The item's icon from the main interface bundle.
    virtual std::shared_ptr<Sprite> GetPreview() const = 0;

protected:
    explicit IExchangeItem(int count) : _count(count) {}

    void Multiply(int value, std::string_view kind);

private:
    int _count;
};

class CurrencyItem final : public IExchangeItem {
public:
    explicit CurrencyItem(CurrencyType currencyId = {}, int count = 0)
        : IExchangeItem(count), _currencyId(currencyId) {}

    CurrencyType CurrencyId() const { return _currencyId; }

    /// Throws std::out_of_range unless `value` is above zero.
    void MultiplyCount(int value) { Multiply(value, "Currency"); }

    /// Throws when the icon is missing.
    std::shared_ptr<Sprite> GetPreview() const override;

private:
    CurrencyType _currencyId;
};

/// A number of boosters, or minutes of unlimited use.
class BoostItem final : public IExchangeItem {
public:
    explicit BoostItem(BoostType boostId = {}, int count = 0) : IExchangeItem(count), _boostId(boostId) {}

    BoostType BoostId() const { return _boostId; }
    LibPtr<BoostLibItem> LibItem() const;

    /// Throws std::out_of_range unless `value` is above zero.
    void MultiplyCount(int value) { Multiply(value, "Boost"); }

    /// Null when the icon is missing.
    std::shared_ptr<Sprite> GetPreview() const override;

private:
    BoostType _boostId;
};

} // namespace tallowby::game
