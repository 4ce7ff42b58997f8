/*
 * Polls the pointer each frame and turns a press into a ray from the game camera. The collider
 * that is hit leads through a map to its handler, which then finds the part itself. Polling goes
 * on while dispatching is off, but presses made then are dropped, not queued.
 */
#include "game/meta/island/ClickableObjectInputHandler.h"

#include "game/app/AppContent.h"
#include "game/meta/island/ClickableObjectHandler.h"
#include "platform/async/Wait.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"

namespace tallowby::game {

ClickableObjectInputHandler::ClickableObjectInputHandler() {
    WatchTaps(_tasks.Token()).Forget();
}

void ClickableObjectInputHandler::AddObjectHandler(ClickableObjectHandler& handler) {
    // A collider that is already registered passes to the newer handler.
    for (const auto& object : handler.objects)
        _objectHandlersByCollider[object.clickBounds.Get()] = handler;
}

void ClickableObjectInputHandler::RemoveObjectHandler(const ClickableObjectHandler& handler) {
    // Searches by handler rather than by collider, so entries go even if the handler's list has
    // changed since.
    std::erase_if(_objectHandlersByCollider, [&](const auto& entry) { return entry.second.Get() == &handler; });
}

Task<> ClickableObjectInputHandler::WatchTaps(CancellationToken token) {
    // The loop has no exit of its own; the token given to NextFrame is what ends it.
    for (;;) {
        co_await NextFrame(token);
        if (_dispatching && Input::Instance().PointerWentDown())
            Guarded([this] { DispatchTap(); });
    }
}

void ClickableObjectInputHandler::DispatchTap() const {
    const auto hit =
        Raycast(AppContent::Instance().cameras.game->ScreenPointToRay(Input::Instance().PointerPosition()));
    if (!hit)
        return;
    if (const auto found = _objectHandlersByCollider.find(hit->collider.Get());
        found != _objectHandlersByCollider.end())
        found->second->HandleOnClick(*hit->collider);
}

} // namespace tallowby::game
