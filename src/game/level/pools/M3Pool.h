#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace tallowby::game {

class BaseM3Pool;

/// An object that a pool lends out. Only its pool destroys it, and never while it is lent.
class M3Poolable : public Object {
public:
    /// Goes back to its pool, if it has one. Throws if it is there already.
    void Release();
    bool IsInPool() const { return _isInPool; }

protected:
    /// On the way back: stop whatever runs, and release what has been borrowed from other pools.
    virtual void ClearForPool() = 0;

private:
    friend class BaseM3Pool;

    BaseM3Pool* _parentPool = nullptr;
    bool _isInPool = false;
};

/// Releases the object, if there is one, and forgets it.
template <class T>
void ReleaseAndForget(T*& instance) {
    if (T* held = std::exchange(instance, nullptr))
        held->Release();
}

/// Owns view objects and lends them out, the last one returned first. An empty pool makes a new one. All pools are
/// listed, so that the end of a round can take everything back at once.
class BaseM3Pool {
public:
    BaseM3Pool(const BaseM3Pool&) = delete;
    BaseM3Pool& operator=(const BaseM3Pool&) = delete;
    virtual ~BaseM3Pool();

    /// Makes objects until that many are available.
    void Populate(int targetInstanceCount);
    int AvailableCount() const { return static_cast<int>(_available.size()); }

    /// Over all pools.
    static int LentInstanceCount();
    static void ReleaseAllInstancesOfAllPools();
    /// Takes everything back and destroys it. The pools stay usable.
    static void DisposeAllInstancesOfAllPools();

protected:
    BaseM3Pool();

    M3Poolable& TakeInstance();

private:
    friend class M3Poolable;

    virtual std::unique_ptr<M3Poolable> CreateNewInstance() = 0;
    virtual void OnInstanceReturned(M3Poolable&) {}

    void PutInstance(M3Poolable& instance);
    bool ReleaseLentInstances();

    std::vector<std::unique_ptr<M3Poolable>> _instances;
    std::vector<M3Poolable*> _available;
};

/// A pool of plain objects. It may be a member of a mech view.
template <class T>
class M3Pool final : public BaseM3Pool {
public:
    T& GetInstance() { return static_cast<T&>(TakeInstance()); }

private:
    std::unique_ptr<M3Poolable> CreateNewInstance() override { return std::make_unique<T>(); }
};

} // namespace tallowby::game
