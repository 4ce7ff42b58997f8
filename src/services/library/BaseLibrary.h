#pragma once

#include <any>
#include <string>

#include "services/library/BaseLibData.h"
#include "services/utils/SoleInstance.h"

namespace tallowby::library {

/// A named library, which takes its data from the member of the libraries record that bears its name.
class BaseLibrary {
public:
    explicit BaseLibrary(std::string name) : _name(std::move(name)) {}
    virtual ~BaseLibrary() = default;

    const std::string& Name() const { return _name; }

    /// Replaces the library's content. Throws when the member is missing or its data is broken.
    void Load(BaseLibrariesData& data);
    void Clear();

    /// Judges a record without loading it, logging every broken item.
    bool TestDataValidity(BaseLibrariesData& data) const;
    /// Post-loads the record's data without loading it, so it throws what `Load` would throw.
    void PostLoadData(BaseLibrariesData& data) const;

protected:
    virtual void PerformLoadRawData(const std::any& raw) = 0;
    virtual void PerformPostLoad(const std::any& raw) const = 0;
    virtual void PerformRawDataClear() = 0;
    virtual void OnLoaded() {}
    virtual void OnClear() {}
    virtual bool SupportsValidation() const { return false; }
    virtual bool PerformTestDataValidity(const std::any& raw, const BaseLibrariesData& data) const = 0;

private:
    std::any GetLibraryRawData(BaseLibrariesData& data) const;

    std::string _name;
};

/// A library of which there is only one, reached through `TSelf::Instance()`.
template <class TSelf>
class SingleLibrary : public BaseLibrary, public SoleInstance<TSelf> {
protected:
    explicit SingleLibrary(std::string name)
        : BaseLibrary(std::move(name)), SoleInstance<TSelf>("already instantiated!") {}
};

} // namespace tallowby::library
