#pragma once

#include <tuple>
#include <typeinfo>

#include "match3/core/utils/M3Pool.h"

namespace tallowby::match3 {

/// One pool for each kind of effect below a common base, with `Effect::POOL_SIZE` made ready: enough that a round
/// seldom needs more.
template <class Base, class... Effects>
class EffectPools {
public:
    template <class Effect>
    Effect& Get() {
        return std::get<Pool<Effect>>(_pools).GetItem();
    }

    void Release(Base& effect) { (ReleaseIf<Effects>(effect), ...); }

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
};

} // namespace tallowby::match3
