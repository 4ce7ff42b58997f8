/*
 * Builds new pool members: a fresh clone of the template is wrapped in the effect type that the
 * pool serves, with the pool's duration where that type needs one.
 */
#include "game/level/gfx/M3GfxPools.h"

namespace tallowby::game {

std::unique_ptr<M3Poolable> M3GfxImagePool::CreateNewInstance() {
    return std::make_unique<M3GfxImage>(Clone());
}

M3GfxAnimation& M3GfxAnimationPool::PlayAt(const Ref<Node>& parent, Vec3 localPosition, float delay) {
    M3GfxAnimation& animation = GetInstance(parent, localPosition);
    // The animation releases itself when it ends, so the returned reference should not be used
    // beyond that.
    animation.PlayOnceAndRelease(delay);
    return animation;
}

std::unique_ptr<M3Poolable> ByActivationM3GfxAnimationPool::CreateNewInstance() {
    return std::make_unique<ByActivationM3GfxAnimation>(Clone(), _duration);
}

std::unique_ptr<M3Poolable> ByAnimatorM3GfxAnimationPool::CreateNewInstance() {
    return std::make_unique<ByAnimatorM3GfxAnimation>(Clone());
}

std::unique_ptr<M3Poolable> M3GfxParticleSystemPool::CreateNewInstance() {
    return std::make_unique<M3GfxParticleSystem>(Clone(), _finalizationDuration);
}

} // namespace tallowby::game
