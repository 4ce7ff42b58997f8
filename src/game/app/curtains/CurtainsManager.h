#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class CloudsCurtainsUi;
class ComboCurtainsUi;

/// Owns the two curtains that cover a change of screen.
class CurtainsManager final : public Object, public Singleton<CurtainsManager> {
public:
    enum class Type { Combo, Clouds };

    /// What the next `Show` uses. It must not change between `Show` and `Hide`.
    Type currentType = Type::Combo;

    /// Makes both curtains; needs the main interface bundle.
    void Preload();
    /// Ends when the screen is covered.
    Task<> Show(CancellationToken token = {});
    /// Ends when the curtain is gone.
    Task<> Hide(CancellationToken token = {});
    void Dispose();

private:
    Ref<ComboCurtainsUi> _comboCurtainsUi;
    Ref<CloudsCurtainsUi> _cloudsCurtainsUi;
    Type _shownType = Type::Combo;
    bool _isShown = false;
};

} // namespace tallowby::game
