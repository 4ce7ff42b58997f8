#pragma once

#include "platform/scene/Node.h"

namespace tallowby::platform {
class CanvasGroup;
}

namespace tallowby::game {

/// A part of the level's interface that the board's views reach through `T::CurrentInstance()`.
template <class T, class Base = Component>
class LevelPanel : public Base {
public:
    /// Empty except between the panel's `Init` and its `Dispose`.
    static const Ref<T>& CurrentInstance() { return _current; }

protected:
    void Publish() { _current = static_cast<T*>(this); }
    static void Withdraw() { _current = nullptr; }

private:
    static inline Ref<T> _current;
};

} // namespace tallowby::game
