/*
 * Lets the listed parts of an island answer taps with an animation. On waking, the component
 * registers its colliders with ClickableObjectInputHandler, which calls HandleOnClick when one of
 * them is hit; on destruction it withdraws them. The list must be filled before OnWake, because
 * registration reads it once.
 */
#include "game/meta/island/ClickableObjectHandler.h"

#include "game/meta/island/ClickableObjectInputHandler.h"
#include "platform/animation/Animator.h"
#include "platform/render/Colliders.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

constexpr std::string_view IDLE_NAME = "Idle";
// Names both the animator's state and the trigger that leads to it.
constexpr std::string_view TAP_NAME = "Tap";

REGISTER_COMPONENT(ClickableObjectHandler);

void ClickableObjectHandler::ObjectData::Bind(Fields& fields) {
    fields("animator", animator)("clickBounds", clickBounds);
}

void ClickableObjectHandler::Bind(Fields& fields) {
    fields("objects", objects);
}

void ClickableObjectHandler::Init() {
    for (const ObjectData& object : objects) {
        object.animator->SetEnabled(true);
        object.animator->Play(IDLE_NAME);
    }
}

void ClickableObjectHandler::HandleOnClick(const Collider& clickBounds) {
    // Colliders are matched by address, not by value; one that is not in the list is ignored.
    const auto object =
        std::ranges::find(objects, &clickBounds, [](const ObjectData& each) { return each.clickBounds.Get(); });
    if (object != objects.end() && object->animator->StateName() != TAP_NAME)
        object->animator->SetTrigger(TAP_NAME);
}

void ClickableObjectHandler::OnWake() {
    // The input singleton may not exist, in which case the parts are simply not registered.
    if (auto* input = ClickableObjectInputHandler::TryInstance())
        input->AddObjectHandler(*this);
}

void ClickableObjectHandler::OnDestroy() {
    if (auto* input = ClickableObjectInputHandler::TryInstance())
        input->RemoveObjectHandler(*this);
}

} // namespace tallowby::game
