#pragma once

#include <memory>

#include "match3/core/BaseMech.h"
#include "match3/rules/MechId.h"
#include "platform/core/Object.h"

namespace tallowby::game {

/// What the round's view needs of a `MechView`.
class BaseMechView : public Object {
public:
    virtual void SetMech(match3::BaseMech& mech) = 0;
    virtual int GetMechId() const = 0;

    void Load();
    void PostLoad() { PerformPostLoad(); }
    /// Does nothing for a view whose load never began.
    void Dispose();

protected:
    /// Become the mech's listener, and show what the level starts with. The tile views exist already.
    virtual void PerformLoad() {}
    /// After every view has loaded.
    virtual void PerformPostLoad() {}
    /// Undo the load. Whatever is still borrowed from a pool, scheduled or registered with the tween manager is taken
    /// back, dropped or killed right afterwards.
    virtual void PerformClear() {}

private:
    bool _isLoaded = false;
};

/// Shows one mech for one round. Its source file says `REGISTER_MECH_VIEW(BoxMechView, match3::MechId::BOX);`.
/// A view that others must reach also derives from `Singleton`. See docs/level-screen.md.
template <class Mech>
class MechView : public BaseMechView {
public:
    void SetMech(match3::BaseMech& mech) final { _mech = &dynamic_cast<Mech&>(mech); }
    int GetMechId() const final { return _mech->id; }

protected:
    /// Null in the constructor.
    Mech* _mech = nullptr;
};

/// A mech view that takes input, and must not while a window or the tutorial is in front of the board. A lock may be
/// added to one round's view and removed from the next round's.
class ILockableMechView {
public:
    virtual ~ILockableMechView() = default;

    virtual void AddLock() = 0;
    virtual void RemoveLock() = 0;
};

/// A mech view that takes input only between the board's arrival and the end of the round.
class IInteractiveMechView {
public:
    virtual ~IInteractiveMechView() = default;

    virtual void AllowInteractions() = 0;
    virtual void DisallowInteractions() = 0;
};

struct MechViewFactory {
    using ViewFactory = std::shared_ptr<BaseMechView> (*)();

    static bool Register(int mechId, ViewFactory create);
    /// Null for a mech that has nothing to show. Throws for one that would be on the board unseen.
    static std::shared_ptr<BaseMechView> CreateMechView(match3::BaseMech& mech);
};

#define REGISTER_MECH_VIEW(Type, mechId)                                                                               \
    [[maybe_unused]] static const bool registeredMechView##Type =                                                      \
        MechViewFactory::Register(mechId, []() -> std::shared_ptr<BaseMechView> { return std::make_shared<Type>(); })

} // namespace tallowby::game
