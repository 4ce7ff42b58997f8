#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/bundles/DataReader.h"

namespace tallowby::platform {

/// The classes derived from `Base` that content can name.
template <class Base>
class TypeRegistry {
public:
    template <class T>
    static bool Add(std::string_view name) {
        return Factories().emplace(name, []() -> std::shared_ptr<Base> { return std::make_shared<T>(); }).second;
    }

    /// Throws a `DataError` for an unknown name.
    static std::shared_ptr<Base> Make(const std::string& name) {
        const auto found = Factories().find(name);
        if (found == Factories().end())
            throw DataError("unknown type \"" + name + '"');
        return found->second();
    }

private:
    static auto& Factories() {
        static std::map<std::string_view, std::shared_ptr<Base> (*)()> factories;
        return factories;
    }
};

} // namespace tallowby::platform
