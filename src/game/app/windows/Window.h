#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Text;
}

namespace tallowby::game {

class GameButton;

/// 1, unless the window is too high for the node that holds it, as on a landscape screen.
float FittingWindowScale(const Node& window);

/// The base of every modal window: a component on the root of the window's template.
///
/// An instance is initialised once; each opening loads it, begins its work and, on closing, ends it. Its template may
/// give a `closeButton` and a `title`.
class Window : public Component {
public:
    /// What the close button, a press outside and the back key ask for.
    virtual void TryClose() { Close(); }
    /// Does nothing unless the window is open.
    void Close();

    /// An empty title hides the title's node.
    void SetTitle(const std::string& title);

    void Bind(Fields& fields) override;

protected:
    virtual bool StandardOpenAnimationEnabled() const { return true; }
    virtual bool CloseByHiderClickEnabled() const { return true; }
    /// True leaves the screen behind undimmed; presses are still blocked.
    virtual bool HasOwnVisualHider() const { return false; }
    /// True keeps a closed instance for the next opening.
    virtual bool KeepInCacheEnabled() const { return false; }

    virtual void PerformInit() {}
    virtual void PerformBeginWork() {}
    /// Before the window leaves the stack.
    virtual void PerformEndWork() {}
    /// After it has left the stack: the place to report its outcome.
    virtual void PerformOnClosed() {}

    /// For `PerformBeginWork`: listens to a button until the window closes.
    void Listen(const Ref<GameButton>& button, std::function<void()> listener);
    /// Cancelled when the window closes.
    CancellationToken WorkToken() const { return _work.Token(); }

    Ref<GameButton> _closeButton;
    Ref<Text> _title;

private:
    friend class BaseWindowManager;

    void BeginWork();
    void EndWork();

    std::vector<Ref<GameButton>> _listenedButtons;
    CancellationSource _work;
    TweenHandle _animationSequence;
};

/// A window that is opened with a record of WindowParams.h.
template <class Params>
class WindowWith : public Window {
public:
    /// Before each opening.
    virtual void Load(Params params) = 0;
};

/// Calls a callback if there is one, and forgets it first, so that it runs only once.
template <class Callback, class... Args>
void InvokeOnce(Callback& callback, Args&&... args) {
    if (const Callback taken = std::exchange(callback, nullptr))
        taken(std::forward<Args>(args)...);
}

} // namespace tallowby::game
