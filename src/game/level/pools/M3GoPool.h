#pragma once

#include "game/level/pools/M3Pool.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

/// A pooled object that is shown by a node, and takes that node with it when it is destroyed.
class M3PoolableGo : public M3Poolable {
public:
    ~M3PoolableGo() override;

    Node& Display() const { return *_display; }

protected:
    explicit M3PoolableGo(Ref<Node> display) : _display(std::move(display)) {}

private:
    Ref<Node> _display;
};

/// What `M3GoPool` does whatever its type.
class BaseM3GoPool : public BaseM3Pool {
public:
    /// The inactive node under which new and returned objects wait.
    static inline Ref<Node> container;

protected:
    M3PoolableGo& TakeInstance(const Ref<Node>& parent, Vec3 localPosition);

private:
    void OnInstanceReturned(M3Poolable& instance) override;
};

/// A pool of objects with nodes. A subclass makes them under `container`.
template <class T>
class M3GoPool : public BaseM3GoPool {
public:
    /// It comes unrotated, at the scale (1, 1, 0).
    T& GetInstance(const Ref<Node>& parent, Vec3 localPosition = Vec3(0)) {
        return static_cast<T&>(TakeInstance(parent, localPosition));
    }
};

} // namespace tallowby::game
