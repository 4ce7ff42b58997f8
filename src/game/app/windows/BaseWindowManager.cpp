/*
 * Runs the life of a window: it comes from the cache or a factory, is pushed on the stack with a
 * lock taken for it, and on closing leaves the stack, is cached or destroyed, and gives the lock
 * back. The last window in the list is the top one, and the hider is moved under it after each
 * change. Clicks on the hider and the bulk requests go through the window's own TryClose, which
 * decides whether it closes.
 */
#include "game/app/windows/BaseWindowManager.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/screens/ScreenManager.h"
#include "platform/core/ScopeGuard.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

const Color NORMAL_HIDER_COLOR{0, 0, 0, 0.75f};
const Color TRANSPARENT_HIDER_COLOR{0, 0, 0, 0};

// Works from the scale that the window already has, so it must be fitted first: a window fitted to
// 0.8 goes to 0.76 and back to 0.8.
TweenHandle StartOpenAnimation(Node& window) {
    const float full = window.LocalScale().x;
    return tween::NewSequence()
        .Append(tween::Scale(window, 0.95f * full, 0.05f))
        .Append(tween::Scale(window, full, 0.1f));
}

bool Contains(const std::vector<Ref<Window>>& windows, const Ref<Window>& window) {
    return std::ranges::find(windows, window) != windows.end();
}

} // namespace

BaseWindowManager::BaseWindowManager()
    : _hider(
          GameAssetsController::Instance().MainUi().Instantiate("WindowHider", AppContent::Instance().uiMainContent)) {
    _hider->Get<Button>()->clicked.Subscribe(this, &BaseWindowManager::OnHiderClick);
    _hider->SetActive(false);
}

Ref<Window> BaseWindowManager::GetWindowFromFactory(const std::string& windowName, assets::IAssetFactory& factory) {
    // Extracting removes the entry, so a cached window cannot be handed out twice.
    if (auto cached = _cachedWindowsByName.extract(windowName)) {
        Node& node = cached.mapped()->GetNode();
        node.SetActive(true);
        node.SetAsLastSibling();
        return cached.mapped();
    }

    const Ref<Node> node = factory.Instantiate(windowName, AppContent::Instance().uiMainContent);
    // Destroys the new node if PerformInit throws, and is dismissed only after that has succeeded.
    ScopeGuard discard([&] { node->Destroy(); });
    const Ref<Window> window = node->Get<Window>();
    window->PerformInit();
    discard.Dismiss();
    return window;
}

Ref<Window> BaseWindowManager::GetMainUiWindow(const std::string& windowName) {
    return GetWindowFromFactory(windowName, GameAssetsController::Instance().MainUi());
}

void BaseWindowManager::OpenWindow(Ref<Window> window) {
    ScreenManager::Instance().AddNonUiInteractionLock();
    _openedWindows.push_back(window);
    UpdateHider();
    window->GetNode().SetLocalScale(FittingWindowScale(window->GetNode()));
    window->BeginWork();
    // BeginWork may already have closed the window, and a cached or destroyed window must not be
    // animated.
    if (window->StandardOpenAnimationEnabled() && Contains(_openedWindows, window))
        window->_animationSequence = StartOpenAnimation(window->GetNode());
}

void BaseWindowManager::CloseWindow(Ref<Window> window) {
    // The window is still in the opened list while EndWork runs, so the second test stops a close
    // requested from there from starting all over again.
    if (!Contains(_openedWindows, window) || Contains(_closingWindows, window))
        return;
    // The opening animation must not go on scaling a window that is cached or destroyed.
    window->_animationSequence.Kill();
    _closingWindows.push_back(window);
    window->EndWork();
    std::erase(_closingWindows, window);
    std::erase(_openedWindows, window);

    CacheOrDestroy(*window);
    UpdateHider();
    // By now the stack and the hider are settled, so the handler can open another window. That one
    // takes its lock before this one's is released, so the locks do not run out in between.
    Guarded([&] { window->PerformOnClosed(); });
    ScreenManager::Instance().RemoveNonUiInteractionLock();
}

void BaseWindowManager::CloseActiveWindow() {
    if (const Ref<Window> window = TopWindow())
        window->TryClose();
}

void BaseWindowManager::CloseOpenedWindows() {
    // Ends when the window just asked is still on top. With A under B, B closes, A is asked next,
    // and if A stays the loop stops there.
    for (Ref<Window> asked; HasOpenedWindows() && TopWindow() != asked;) {
        asked = TopWindow();
        asked->TryClose();
    }
}

void BaseWindowManager::PreCacheWindow(const std::string& windowName) {
    if (_cachedWindowsByName.contains(windowName))
        return;
    const Ref<Window> window = GetMainUiWindow(windowName);
    CacheOrDestroy(*window);
    if (!window->KeepInCacheEnabled())
        throw std::logic_error("Can't pre-cache window, which is not supports caching!");
}

void BaseWindowManager::ClearCache() {
    // The map is emptied before the first node is destroyed, so nothing finds a dying window in
    // the cache.
    for (const auto& [name, window] : std::exchange(_cachedWindowsByName, {}))
        window->GetNode().Destroy();
}

void BaseWindowManager::BringWindowsToFront() {
    // Going from oldest to newest, each window lands above the one before, which keeps the stack's
    // order.
    for (const Ref<Window>& window : _openedWindows)
        window->GetNode().SetAsLastSibling();
    UpdateHider();
}

void BaseWindowManager::OnHiderClick() {
    if (const Ref<Window> window = TopWindow(); window && window->CloseByHiderClickEnabled())
        window->TryClose();
}

void BaseWindowManager::UpdateHider() {
    const Ref<Window> top = TopWindow();
    _hider->SetActive(HasOpenedWindows());
    if (!top)
        return;
    // Going last first keeps the hider from shifting the top window's index. With the hider at 0
    // and the window at 2, the window drops to 1, the hider takes 1, and the window ends at 2,
    // just above it.
    _hider->SetAsLastSibling();
    _hider->SetSiblingIndex(top->GetNode().SiblingIndex());
    _hider->Get<Image>()->color = top->HasOwnVisualHider() ? TRANSPARENT_HIDER_COLOR : NORMAL_HIDER_COLOR;
}

void BaseWindowManager::CacheOrDestroy(Window& window) {
    Node& node = window.GetNode();
    node.SetActive(false);
    // The cache holds one window for each name: if the name is taken, emplace fails and this
    // instance is destroyed.
    if (!window.KeepInCacheEnabled() || !_cachedWindowsByName.emplace(node.name, window).second)
        node.Destroy();
}

} // namespace tallowby::game
