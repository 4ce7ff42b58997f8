/*
 * Applies each operation to the libraries one after another, all reading from the same record.
 */
#include "services/library/BaseLibraryList.h"

#include <algorithm>

namespace tallowby::library {

void BaseLibraryList::LoadData(BaseLibrariesData& data) {
    // If one library throws, those before it keep the new data and those after it still hold their
    // old content.
    for (const auto& library : _items)
        library->Load(data);
}

void BaseLibraryList::ClearData() {
    for (const auto& library : _items)
        library->Clear();
}

bool BaseLibraryList::IsDataValid(BaseLibrariesData& data) const {
    // An empty list counts as valid.
    return std::ranges::all_of(_items, [&](const auto& library) { return library->TestDataValidity(data); });
}

void BaseLibraryList::PostLoadData(BaseLibrariesData& data) const {
    for (const auto& library : _items)
        library->PostLoadData(data);
}

} // namespace tallowby::library
