#pragma once

#include "game/data/library/LibraryFwd.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

/// Dims the level and brings up the choice panel in place of the bars, while a tool waits for its target.
class BoostChoiceView {
public:
    void Show(BoostType boostType, Vec3 buttonPos, bool freeMode);
    /// With `keepBoostsBarLocked`, the bar takes no input until `UnlockBoostsBar`.
    void Hide(bool keepBoostsBarLocked);
    /// Puts everything back at once.
    void Reset();

    static void UnlockBoostsBar();

private:
    void InsertDimming(bool isDimmed) const;
    void OnHidden(bool keepBoostsBarLocked);

    /// The latest showing or hiding; none once the panel is hidden.
    Sequence _sequence;
};

} // namespace tallowby::game
