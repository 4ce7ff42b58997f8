#pragma once

namespace tallowby::match3 {

class BaseLevelImporter;
class JsonRecord;

/// One block of a level file as it stands there, with cells still named by index.
struct IBlockData {
    virtual ~IBlockData() = default;

    virtual int Version() const { return 1; }
    /// The `reqVer` that a writer must give the block; 0 when the block says nothing and may be left out.
    virtual int GetMinRequiredVersion() const { return Version(); }
    virtual void Read(const JsonRecord& record) = 0;
};

/// What a level holds for one mech. It stays as constructed when an optional block is missing.
struct BaseLevelMech {
    virtual ~BaseLevelMech() = default;

    virtual void Import(const BaseLevelImporter& importer) = 0;

    /// The mech's id.
    int id = 0;
};

} // namespace tallowby::match3
