/*
 * Keeps every pool in one registry and moves objects between lent and available. A pool's list of
 * instances owns all it has made, while the available list only points at those waiting, so the
 * difference between the two is what is lent. Taking pops from the available list and returning
 * clears the object, then pushes it back.
 */
#include "game/level/pools/M3Pool.h"

#include <stdexcept>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"

namespace tallowby::game {
namespace {

struct Registry {
    std::vector<BaseM3Pool*> pools;
    bool isReleasingAll = false;
};

Registry& AllPools() {
    // Built by the first pool's constructor, so it outlives pools that are themselves static.
    static Registry registry;
    return registry;
}

} // namespace

void M3Poolable::Release() {
    if (_parentPool)
        _parentPool->PutInstance(*this);
}

BaseM3Pool::BaseM3Pool() {
    AllPools().pools.push_back(this);
}

BaseM3Pool::~BaseM3Pool() {
    std::erase(AllPools().pools, this);
}

void BaseM3Pool::Populate(int targetInstanceCount) {
    while (AvailableCount() < targetInstanceCount) {
        // The reference is to the object and not to the vector's slot, so it stays valid when the
        // vector grows.
        M3Poolable& instance = *_instances.emplace_back(CreateNewInstance());
        instance._parentPool = this;
        instance._isInPool = true;
        _available.push_back(&instance);
    }
}

int BaseM3Pool::LentInstanceCount() {
    size_t count = 0;
    for (const BaseM3Pool* pool : AllPools().pools)
        count += pool->_instances.size() - pool->_available.size();
    return static_cast<int>(count);
}

void BaseM3Pool::ReleaseAllInstancesOfAllPools() {
    Registry& registry = AllPools();
    // Each pass reports whether it found anything lent when it began on a pool, so one lent object
    // takes two passes: the first returns it, the second finds nothing and ends the loop.
    registry.isReleasingAll = true;
    // Clearing one object may borrow another from a pool that has had its turn.
    for (bool foundLent = true; std::exchange(foundLent, false);)
        for (size_t i = 0; i < registry.pools.size(); ++i)
            foundLent |= registry.pools[i]->ReleaseLentInstances();
    registry.isReleasingAll = false;
}

void BaseM3Pool::DisposeAllInstancesOfAllPools() {
    ReleaseAllInstancesOfAllPools();
    // Freed after the walk, since an object may own a pool of its own.
    std::vector<std::vector<std::unique_ptr<M3Poolable>>> doomed;
    for (BaseM3Pool* pool : AllPools().pools) {
        pool->_available.clear();
        doomed.push_back(std::exchange(pool->_instances, {}));
    }
}

M3Poolable& BaseM3Pool::TakeInstance() {
    Populate(1);
    M3Poolable& instance = *_available.back();
    _available.pop_back();
    instance._isInPool = false;
    return instance;
}

void BaseM3Pool::PutInstance(M3Poolable& instance) {
    if (instance._isInPool) {
        // When everything goes back, a part may get there before the object that had borrowed it.
        if (AllPools().isReleasingAll)
            return;
        throw std::logic_error(fmt::format("instance ({}) is already in pool!", TypeName(typeid(instance))));
    }
    // Marked before clearing, so that a nested release of the same object is caught above. It
    // becomes available only at the end, so clearing cannot borrow the object that is being
    // cleared.
    instance._isInPool = true;
    Guarded([&] { instance.ClearForPool(); });
    OnInstanceReturned(instance);
    _available.push_back(&instance);
}

bool BaseM3Pool::ReleaseLentInstances() {
    const bool hasLent = _available.size() < _instances.size();
    // Goes by index, since clearing an object may make this pool create another and reallocate the
    // vector.
    for (size_t i = 0; i < _instances.size(); ++i)
        PutInstance(*_instances[i]);
    return hasLent;
}

} // namespace tallowby::game
