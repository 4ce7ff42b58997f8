#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/app/windows/Window.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

/// The stack of open windows, the dimmed background (the hider) under the topmost, and the cache of closed ones.
/// Each open window holds one of the screen manager's non-interface interaction locks.
class BaseWindowManager : public Object {
public:
    bool HasOpenedWindows() const { return !_openedWindows.empty(); }
    /// Empty when no window is open.
    Ref<Window> TopWindow() const { return HasOpenedWindows() ? _openedWindows.back() : nullptr; }

    /// A cached window of that name, or else a new, initialised one.
    Ref<Window> GetWindowFromFactory(const std::string& windowName, assets::IAssetFactory& factory);
    Ref<Window> GetMainUiWindow(const std::string& windowName);

    void OpenWindow(Ref<Window> window);
    /// Ignores a window that is not open.
    void CloseWindow(Ref<Window> window);
    /// Asks the topmost window, if any, to close.
    void CloseActiveWindow();
    /// Asks the windows to close from the top down, as far as the first that stays open.
    void CloseOpenedWindows();

    /// Makes a cacheable window ahead of its first opening.
    void PreCacheWindow(const std::string& windowName);
    void ClearCache();

    /// Lifts the open windows above whatever has since been added to their layer.
    void BringWindowsToFront();

protected:
    BaseWindowManager();

private:
    void OnHiderClick();
    void UpdateHider();
    void CacheOrDestroy(Window& window);

    Ref<Node> _hider;
    /// Oldest first.
    std::vector<Ref<Window>> _openedWindows;
    std::vector<Ref<Window>> _closingWindows;
    std::map<std::string, Ref<Window>> _cachedWindowsByName;
};

} // namespace tallowby::game
