#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "match3/core/level/BaseLevelMech.h"
#include "match3/core/replay/BaseLevelReplay.h"
#include "match3/core/utils/Lists.h"

namespace tallowby::match3 {

class BaseLevelImporter;
class MechDescriptor;

/// An imported level: its seed, its replay settings and the level data of each mech that has any. One level serves
/// any number of loads.
class BaseLevel {
public:
    virtual ~BaseLevel() = default;

    void Import(const BaseLevelImporter& importer);
    void LoadRandomSeed(int seed) { randomSeed = seed; }
    virtual void Clear();

    bool IncludesMech(const MechDescriptor& descriptor) const;
    bool HasOptionalMech(int mechId) const { return Lists::Contains(_extraMechIds, mechId); }

    /// The first level data that is a T (and that mech's, when one is named), or null.
    template <class T>
    T* FindMech(std::optional<int> mechId = std::nullopt) const {
        for (const auto& mech : _mechs)
            if (auto* typed = dynamic_cast<T*>(mech.get()); typed && mech->id == mechId.value_or(mech->id))
                return typed;
        return nullptr;
    }

    /// Raises when there is none.
    template <class T>
    T& GetMech(std::optional<int> mechId = std::nullopt) const {
        if (T* mech = FindMech<T>(mechId))
            return *mech;
        RaiseNoMech(typeid(T).name());
    }

    int randomSeed = 0;
    BaseLevelReplay replay;

private:
    [[noreturn]] static void RaiseNoMech(std::string_view typeName);

    std::vector<std::unique_ptr<BaseLevelMech>> _mechs;
    std::vector<int> _extraMechIds;
};

} // namespace tallowby::match3
