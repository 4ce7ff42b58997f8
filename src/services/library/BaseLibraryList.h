#pragma once

#include <memory>
#include <vector>

#include "services/library/BaseLibrary.h"

namespace tallowby::library {

/// Owns all libraries of a game, and loads, clears and validates them together in the order of their creation.
class BaseLibraryList {
public:
    void LoadData(BaseLibrariesData& data);
    void ClearData();

    /// Stops at the first library that finds fault with the record.
    bool IsDataValid(BaseLibrariesData& data) const;
    /// Throws what `LoadData` would throw, but leaves the libraries as they are.
    void PostLoadData(BaseLibrariesData& data) const;

protected:
    template <class... TLibraries>
    void CreateLibraries() {
        (_items.push_back(std::make_unique<TLibraries>()), ...);
    }

private:
    std::vector<std::unique_ptr<BaseLibrary>> _items;
};

} // namespace tallowby::library
