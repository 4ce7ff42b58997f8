#pragma once

#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// The one logical screen that the game draws on, in pixels from the bottom left. It never changes during a run:
/// a resized window shows it scaled, between bars.
class Screen : public Singleton<Screen> {
public:
    Screen(int width, int height) : _size(width, height), _safeArea{Vec2(0), _size} {}
    Screen(int width, int height, const Rect& safeArea) : _size(width, height), _safeArea(safeArea) {}

    static int Width() { return static_cast<int>(Size().x); }
    static int Height() { return static_cast<int>(Size().y); }
    static Vec2 Size() { return Instance()._size; }
    /// The part that no cut-out or rounded corner covers.
    static Rect SafeArea() { return Instance()._safeArea; }

private:
    Vec2 _size;
    Rect _safeArea;
};

} // namespace tallowby::platform
