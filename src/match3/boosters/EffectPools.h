#pragma once

#include <cstddef>
#include <tuple>
#include <typeinfo>

#include "match3/core/utils/M3Pool.h"

namespace tallowby::match3 {

class MechApi;

/// One pool for each kind of effect below a common base, with `Effect::POOL_SIZE` made ready: enough that a round
/// seldom needs more. Once the round's board is known, every effect makes room in its lists for it, and so does each
/// one that a pool makes later, so that taking an effect and playing it out allocates nothing.
template <class Base, class... Effects>
class EffectPools {
public:
    /// Of all kinds together.
    static constexpr std::size_t READY_COUNT = (std::size_t{Effects::POOL_SIZE} + ...);

    template <class Effect>
    Effect& Get() {
        M3Pool<Effect>& pool = std::get<Pool<Effect>>(_pools);
        const bool isNew = !pool.HasFreeItem();
        Effect& effect = pool.GetItem();
        if (isNew && _api)
            effect.Reserve(*_api);
        return effect;
    }

    void Release(Base& effect) { (ReleaseIf<Effects>(effect), ...); }

    /// For the round's board, which must have loaded.
    void Reserve(const MechApi& api) {
        _api = &api;
        (std::get<Pool<Effects>>(_pools).ForEachItem([&api](Effects& effect) { effect.Reserve(api); }), ...);
    }

private:
    template <class Effect>
    struct Pool : M3Pool<Effect> {
        Pool() : M3Pool<Effect>(Effect::POOL_SIZE) {}
    };

    template <class Effect>
    void ReleaseIf(Base& effect) {
        if (typeid(effect) == typeid(Effect))
            std::get<Pool<Effect>>(_pools).ReleaseItem(static_cast<Effect&>(effect));
    }

    std::tuple<Pool<Effects>...> _pools;
    const MechApi* _api = nullptr;
};

} // namespace tallowby::match3
