#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tallowby::match3 {

class BaseLevel;
class BaseMechApi;
class MechDescriptor;

/// What `TryPostLoad` and a round's `Load` answer; the rules add codes of their own.
struct BaseLevelLoadingResultCode {
    static constexpr int OK = 0;
    /// The mech waits for another one and wants to be asked again in the next pass.
    static constexpr int NOT_READY = 1;
    static constexpr int INFINITE_POST_LOAD_LOOP_DETECTED = 2;
};

/// A mech's share of a round snapshot.
struct BaseMechState {
    virtual ~BaseMechState() = default;
};

/// One rule or board element of a round. A mech serves one load; the round takes it through the steps below in order.
class BaseMech {
public:
    BaseMech() = default;
    BaseMech(const BaseMech&) = delete;
    BaseMech& operator=(const BaseMech&) = delete;
    virtual ~BaseMech() = default;

    virtual void Init(const MechDescriptor& ownDescriptor, BaseMechApi& mechApi);
    /// The board has loaded by now, and so have the mechs listed before this one.
    virtual void Load(const BaseLevel&) {}
    /// Called in passes, after every mech has loaded, until it answers `OK`. Any code but `NOT_READY` ends the load.
    virtual int TryPostLoad(const BaseLevel&) { return BaseLevelLoadingResultCode::OK; }
    virtual int StartOrder() const { return 0; }
    virtual void Start() {}
    /// The board is disposed first, so this must not touch cells or tiles.
    virtual void Dispose() {}

    /// Null for a mech that keeps nothing in snapshots.
    virtual std::unique_ptr<BaseMechState> CreateState() const { return nullptr; }
    virtual void SaveState(BaseMechState&) const {}
    virtual void LoadState(const BaseMechState&) {}

    const std::string& Name() const;
    /// Throws the engine error in this mech's name.
    [[noreturn]] void Raise(std::string_view message) const;

    int id = 0;
    const MechDescriptor* descriptor = nullptr;
    bool isPostLoaded = false;
};

} // namespace tallowby::match3
