#pragma once

#include <stdexcept>

#include "services/library/BaseLibrary.h"

namespace tallowby::library {

/// A library that consists of one data block.
template <class TSelf, class TLibData>
class BaseSingleDataLibrary : public SingleLibrary<TSelf> {
public:
    /// Null while the library is empty.
    const LibPtr<TLibData>& Data() const { return _data; }

    /// Whether the library exists and holds its block.
    static bool IsLoaded() { return TSelf::TryInstance() && TSelf::Instance().Data(); }

protected:
    using SingleLibrary<TSelf>::SingleLibrary;

    /// Throws while the library is empty.
    const TLibData& LoadedData() const {
        if (!_data)
            throw std::logic_error("library '" + this->Name() + "' is not loaded");
        return *_data;
    }

    /// Asked only when `SupportsValidation`.
    virtual bool TestDataIsValid(const TLibData& /*data*/) const {
        throw std::logic_error("validation of library '" + this->Name() + "' is not implemented");
    }

private:
    static const std::shared_ptr<TLibData>& AsData(const std::any& raw) {
        const auto* data = std::any_cast<std::shared_ptr<TLibData>*>(&raw);
        if (!data || !**data)
            throw std::runtime_error("invalid data type!");
        return **data;
    }

    void PerformLoadRawData(const std::any& raw) override {
        _data = AsData(raw);
        PerformPostLoad(raw);
    }

    void PerformPostLoad(const std::any& raw) const override { AsData(raw)->PostLoad(); }
    void PerformRawDataClear() override { _data.reset(); }

    bool PerformTestDataValidity(const std::any& raw, const BaseLibrariesData&) const override {
        return TestDataIsValid(*AsData(raw));
    }

    LibPtr<TLibData> _data;
};

} // namespace tallowby::library
