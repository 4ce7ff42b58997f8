#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "match3/core/BaseMech.h"
#include "match3/core/level/BaseLevelMech.h"

namespace tallowby::match3 {

enum class InLevelIncludingPolicy {
    Always,
    /// Only levels whose file has the mech's block include it.
    Optional,
};

enum class LevelDataImportingPolicy { Never, Optional, Always };

/// How many of a level's goals a mech may provide.
enum class RoundGoalSupport { None, Single, Multiple };

/// Names a kind of mech and makes its parts. Use the two templates below.
class MechDescriptor {
public:
    struct Traits {
        InLevelIncludingPolicy including = InLevelIncludingPolicy::Always;
        LevelDataImportingPolicy importing = LevelDataImportingPolicy::Never;
        RoundGoalSupport goals = RoundGoalSupport::None;
    };

    MechDescriptor(int mechId, std::string mechName, Traits mechTraits)
        : id(mechId), name(std::move(mechName)), traits(mechTraits) {}
    virtual ~MechDescriptor() = default;

    /// Core mechs are versioned with the core, the others with the rules.
    virtual bool IsCore() const { return false; }
    virtual std::unique_ptr<BaseMech> CreateMech() const = 0;
    /// These two throw for a mech without level data.
    virtual std::unique_ptr<BaseLevelMech> CreateLevelMech() const;
    /// Null for an unknown version.
    virtual std::unique_ptr<IBlockData> CreateBlockData(int blockVersion) const;
    /// For files older than the core's own version number.
    virtual std::unique_ptr<IBlockData> TryCreateLegacyBlockData(std::string_view /*blockId*/,
                                                                 int /*blockVersion*/) const {
        return nullptr;
    }

    const int id;
    /// Also the id of the mech's block in a level file.
    const std::string name;
    const Traits traits;
};

/// Describes a mech that reads nothing from the level file.
template <class TMech>
class PlainMechDescriptor : public MechDescriptor {
public:
    using MechDescriptor::MechDescriptor;

    std::unique_ptr<BaseMech> CreateMech() const override { return std::make_unique<TMech>(); }
};

/// Describes a mech whose level data `TLevelMech` is imported from a block of the form `TLevelMech::BlockData`.
template <class TMech, class TLevelMech>
class DataMechDescriptor : public PlainMechDescriptor<TMech> {
public:
    using PlainMechDescriptor<TMech>::PlainMechDescriptor;

    std::unique_ptr<BaseLevelMech> CreateLevelMech() const override { return std::make_unique<TLevelMech>(); }

    std::unique_ptr<IBlockData> CreateBlockData(int blockVersion) const override {
        auto data = std::make_unique<typename TLevelMech::BlockData>();
        return data->Version() == blockVersion ? std::move(data) : nullptr;
    }
};

} // namespace tallowby::match3
