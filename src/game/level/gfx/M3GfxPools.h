/*
 * Ties the effect types to pools that copy one template. A pool's CreateNewInstance calls Clone,
 * which instantiates the template and runs the optional initialiser, and wraps the copy in its
 * effect. PlayAt serves both kinds of animation pool, because their members share the
 * M3GfxAnimation interface.
 */
#pragma once

#include "game/level/gfx/M3GfxObjects.h"
#include "platform/scene/Template.h"

namespace tallowby::game {

/// Runs once on each new copy of a pool's template.
using CloneInitAction = std::function<void(Node&)>;

/// A pool of copies of one template.
template <class T>
class M3GfxPool : public M3GoPool<T> {
public:
    const Template& Prefab() const { return *_prefab; }

protected:
    M3GfxPool(TemplatePtr prefab, CloneInitAction cloneInitAction)
        : _prefab(std::move(prefab)), _cloneInitAction(std::move(cloneInitAction)) {}

    Ref<Node> Clone() const {
        const Ref<Node> clone = _prefab->Instantiate(BaseM3GoPool::container);
        // Runs before the effect is constructed around the clone, so the effect's constructor
        // finds whatever this step has changed or added.
        if (_cloneInitAction)
            _cloneInitAction(*clone);
        return clone;
    }

private:
    TemplatePtr _prefab;
    CloneInitAction _cloneInitAction;
};

// An image has no end of its own, so whoever takes one must release it.
class M3GfxImagePool final : public M3GfxPool<M3GfxImage> {
public:
    M3GfxImagePool(TemplatePtr prefab, CloneInitAction init = {}) : M3GfxPool(std::move(prefab), std::move(init)) {}

private:
    std::unique_ptr<M3Poolable> CreateNewInstance() override;
};

// M3GfxAnimation is abstract; the derived pools decide which concrete kind is made.
class M3GfxAnimationPool : public M3GfxPool<M3GfxAnimation> {
public:
    /// Takes one, plays it once at that place and lets it return by itself.
    M3GfxAnimation& PlayAt(const Ref<Node>& parent, Vec3 localPosition, float delay = 0);

protected:
    using M3GfxPool::M3GfxPool;
};

class ByActivationM3GfxAnimationPool final : public M3GfxAnimationPool {
public:
    ByActivationM3GfxAnimationPool(TemplatePtr prefab, float duration, CloneInitAction init = {})
        : M3GfxAnimationPool(std::move(prefab), std::move(init)), _duration(duration) {}

private:
    std::unique_ptr<M3Poolable> CreateNewInstance() override;

    // Seconds until an instance hides and calls back, the same for the whole pool.
    float _duration;
};

class ByAnimatorM3GfxAnimationPool final : public M3GfxAnimationPool {
public:
    ByAnimatorM3GfxAnimationPool(TemplatePtr prefab, CloneInitAction init = {})
        : M3GfxAnimationPool(std::move(prefab), std::move(init)) {}

private:
    std::unique_ptr<M3Poolable> CreateNewInstance() override;
};

class M3GfxParticleSystemPool final : public M3GfxPool<M3GfxParticleSystem> {
public:
    M3GfxParticleSystemPool(TemplatePtr prefab, float finalizationDuration, CloneInitAction init = {})
        : M3GfxPool(std::move(prefab), std::move(init)), _finalizationDuration(finalizationDuration) {}

private:
    std::unique_ptr<M3Poolable> CreateNewInstance() override;

    // Handed to each new instance as the wait between Stop and its callback.
    float _finalizationDuration;
};

} // namespace tallowby::game
