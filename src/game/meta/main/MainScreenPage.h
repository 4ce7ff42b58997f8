#pragma once

#include <string_view>

#include "game/app/input/GlobalHiderController.h"
#include "game/app/screens/ScreenManager.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

/// Keeps the player from pressing, swiping and tapping for as long as it exists.
struct [[nodiscard]] AllInteractionsLock {
    NonUiInteractionLock nonUi;
    UiLock ui;
};

/// Awaits a step that a longer flow can do without: its error is only logged. Ends as cancelled if `token` is.
Task<> Attempt(Task<> step, CancellationToken token);

/// One page of the main screen's strip. It is displayed while any part of it is in view, and works while it is the
/// current page, at rest, on a working screen. Pages outlast the screen's visits; their slots do not.
class MainScreenPage : public Object {
public:
    bool IsDisplaying() const { return _isDisplaying; }
    bool IsWorking() const { return _isWorking; }
    /// The strip's position at which this page is exactly in view.
    float NormalScrollX() const { return -_slot->AnchoredPosition().x; }

    /// Builds the page in `slot`, hidden.
    Task<> Load(Ref<Node> slot, CancellationToken token);
    void BeginDisplaying();
    void BeginWork();
    void EndWork();
    void EndDisplaying();
    /// Also for a page whose load failed or never began.
    void Unload();

    virtual void LockNonUiInteractions() {}
    virtual void UnlockNonUiInteractions() {}
    /// Whether its tab asks for attention.
    virtual bool IsReminderActive() const { return false; }

    int index = 0;
    /// Of the pages that can be current.
    bool isFirstPage = false;
    bool isLastPage = false;
    /// While displayed: how many pages it lies to the right of the view.
    float scrollFactor = 0;

protected:
    /// `name` is the page's name in the analytics; its template is that with "Ui" appended.
    explicit MainScreenPage(std::string_view name) : _name(name) {}

    /// The component on the root of the page's template.
    template <class T>
    Ref<T> Ui() const {
        return _root->Get<T>();
    }
    /// Cancelled when the page is unloaded.
    CancellationToken VisitToken() const { return _visit.Token(); }

    virtual Task<> PerformLoad(CancellationToken) { return {}; }
    virtual void PerformBeginDisplaying() {}
    virtual void PerformBeginWork() {}
    virtual void PerformEndWork() {}
    virtual void PerformEndDisplaying() {}
    /// The page's interface is destroyed with its slot.
    virtual void PerformUnload() {}

private:
    std::string _name;
    Ref<Node> _slot;
    Ref<Node> _root;
    bool _isDisplaying = false;
    bool _isWorking = false;
    CancellationSource _visit;
};

} // namespace tallowby::game
