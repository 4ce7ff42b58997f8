#pragma once

#include <functional>

#include "game/app/audio/SoundNames.h"
#include "platform/ui/Button.h"

namespace tallowby::game {

/// The game's button: it shrinks while held, sounds, and can be locked. It sits on the same node as a `Button`.
/// Fields: `body`, the node that shrinks.
class GameButton : public Component, public PointerHandler {
public:
    /// A listener stays until its owner is destroyed or it is removed.
    void AddClickListener(const Object* owner, std::function<void()> listener) {
        _clickHandler.Subscribe(owner, std::move(listener));
    }
    template <class Owner, class Class, class Result>
    void AddClickListener(Owner* owner, Result (Class::*method)()) {
        _clickHandler.Subscribe(owner, method);
    }
    /// Removes every listener of that owner.
    void RemoveClickListener(const Object* owner) { _clickHandler.Unsubscribe(owner); }
    void RemoveAllListeners() { _clickHandler.Clear(); }

    void Lock();
    void Unlock();
    bool IsLocked() const { return !Widget().interactable; }

    void ChangeClickSfx(SoundNames sound) { _clickSfx = sound; }
    void DisableClickSfx() { _clickSfx.reset(); }

    void Bind(Fields& fields) override;

protected:
    void OnWake() override;
    void OnDisable() override;
    /// Runs before the listeners.
    virtual void PerformOnClick() {}

private:
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnWidgetClick();
    Button& Widget() const;

    Ref<Node> _buttonBody;
    Event<> _clickHandler;
    std::optional<SoundNames> _clickSfx = SoundNames::UiTap;
};

} // namespace tallowby::game
