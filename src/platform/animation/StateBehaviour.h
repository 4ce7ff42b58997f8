#pragma once

#include "platform/animation/TypeRegistry.h"
#include "platform/core/Object.h"

namespace tallowby::platform {

class Animator;

/// Code attached to a state of an animator. Every animator has its own instance, which lasts as long as it does.
///
/// Content names one by its class name, given `REGISTER_STATE_BEHAVIOUR(Type);` in its source file. An error leaving
/// a hook is logged and ends only that call.
class StateBehaviour : public Object {
public:
    /// Lists the serialised fields, which must not refer to nodes.
    virtual void Bind(Fields&) {}

    /// The fields have been set.
    virtual void OnCreate() {}
    virtual void OnEnter(Animator&) {}
    /// Once a frame while the animator is in the state, from the frame of entering on, whatever its speed.
    virtual void OnUpdate(Animator&) {}
};

#define REGISTER_STATE_BEHAVIOUR(Type)                                                                                 \
    [[maybe_unused]] static const bool registeredBehaviour##Type =                                                     \
        ::tallowby::platform::TypeRegistry<::tallowby::platform::StateBehaviour>::Add<Type>(#Type)

} // namespace tallowby::platform
