#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "services/library/BaseLibrary.h"

namespace tallowby::library {

/// A library of items keyed by id.
template <class TSelf, class TLibItem>
class BaseItemListLibrary : public SingleLibrary<TSelf> {
public:
    using Item = LibPtr<TLibItem>;
    using Items = std::vector<Item>;

    /// In file order, or by id for a sorted library.
    const Items& EnumerateItems() const { return _items; }
    int ItemCount() const { return static_cast<int>(_items.size()); }

    /// Null when no item has that id. The first lookup after a load throws if two items share an id.
    Item GetItem(int id) const {
        if (!_itemsById)
            BuildIndex();
        const auto found = _itemsById->find(id);
        return found == _itemsById->end() ? nullptr : found->second;
    }

protected:
    explicit BaseItemListLibrary(std::string name, bool sortedById = false)
        : SingleLibrary<TSelf>(std::move(name)), _sortedById(sortedById) {}

    /// Asked only when `SupportsValidation`. `data` is the record under test, which need not be the loaded one.
    virtual bool TestItemIsValid(const TLibItem& /*item*/, const BaseLibrariesData& /*data*/) const { return true; }

    /// The first item that `matches`, or null.
    Item FindItem(auto matches) const {
        const auto found = std::ranges::find_if(_items, [&](const Item& item) { return matches(*item); });
        return found == _items.end() ? nullptr : *found;
    }

    Items SelectItems(auto matches) const {
        Items selected;
        for (const Item& item : _items)
            if (matches(*item))
                selected.push_back(item);
        return selected;
    }

private:
    static LibItems<TLibItem>& AsItems(const std::any& raw, const char* error = "data is not List of LibItem!") {
        const auto* items = std::any_cast<LibItems<TLibItem>*>(&raw);
        if (!items)
            throw std::runtime_error(error);
        return **items;
    }

    void PerformLoadRawData(const std::any& raw) override {
        LibItems<TLibItem>& items = AsItems(raw);
        if (_sortedById)
            std::ranges::stable_sort(items, [](auto& a, auto& b) { return BaseLibItem::CompareById(*a, *b); });
        _items.assign(items.begin(), items.end());
        PerformPostLoad(raw);
    }

    void PerformPostLoad(const std::any& raw) const override {
        for (const auto& item : AsItems(raw))
            item->PostLoad();
    }

    void PerformRawDataClear() override {
        _items.clear();
        _itemsById.reset();
    }

    bool PerformTestDataValidity(const std::any& raw, const BaseLibrariesData& data) const override {
        bool allValid = true;
        for (const auto& item : AsItems(raw, "data is not List of LibItem!!"))
            allValid &= TestItemIsValid(*item, data);
        return allValid;
    }

    void BuildIndex() const {
        _itemsById.emplace();
        for (const Item& item : _items)
            (*_itemsById)[item->id] = item;
        if (_itemsById->size() < _items.size())
            throw std::runtime_error("Duplicate item id detected in library '" + this->Name() + "'");
    }

    bool _sortedById;
    Items _items;
    mutable std::optional<std::unordered_map<int, Item>> _itemsById;
};

} // namespace tallowby::library
