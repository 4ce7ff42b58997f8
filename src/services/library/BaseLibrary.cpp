/*
 * Finds a library's own member in the record by name and passes it to the subclass hooks that
 * load, check or post-load it.
 */
#include "services/library/BaseLibrary.h"

#include <stdexcept>

namespace tallowby::library {

void BaseLibrary::Load(BaseLibrariesData& data) {
    // Cleared before the lookup, so a missing member leaves the library empty instead of keeping
    // old content.
    Clear();
    PerformLoadRawData(GetLibraryRawData(data));
    OnLoaded();
}

void BaseLibrary::Clear() {
    // The hook runs while the old data is still there.
    OnClear();
    PerformRawDataClear();
}

bool BaseLibrary::TestDataValidity(BaseLibrariesData& data) const {
    // A library without validation passes even when its member is missing, since the lookup is
    // skipped.
    return !SupportsValidation() || PerformTestDataValidity(GetLibraryRawData(data), data);
}

void BaseLibrary::PostLoadData(BaseLibrariesData& data) const {
    PerformPostLoad(GetLibraryRawData(data));
}

std::any BaseLibrary::GetLibraryRawData(BaseLibrariesData& data) const {
    std::any raw = data.FindMember(_name);
    if (!raw.has_value())
        throw std::runtime_error("field '" + _name + "' is not found in data!");
    return raw;
}

} // namespace tallowby::library
