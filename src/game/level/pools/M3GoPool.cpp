/*
 * Moves a pooled object's node under the borrower's parent when it is lent, and back under the
 * shared container when it returns.
 */
#include "game/level/pools/M3GoPool.h"

namespace tallowby::game {

M3PoolableGo::~M3PoolableGo() {
    if (_display)
        _display->Destroy();
}

M3PoolableGo& BaseM3GoPool::TakeInstance(const Ref<Node>& parent, Vec3 localPosition) {
    auto& instance = static_cast<M3PoolableGo&>(BaseM3Pool::TakeInstance());
    Node& display = instance.Display();
    display.SetParent(parent);
    display.SetLocalPosition(localPosition);
    // A reused node may still have the rotation and scale of its last use, so both are reset.
    display.SetLocalEuler(Vec3(0));
    display.SetLocalScale({1, 1, 0});
    return instance;
}

void BaseM3GoPool::OnInstanceReturned(M3Poolable& instance) {
    static_cast<M3PoolableGo&>(instance).Display().SetParent(container);
}

} // namespace tallowby::game
