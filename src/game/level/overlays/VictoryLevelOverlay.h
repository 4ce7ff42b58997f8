#pragma once

#include <optional>

#include "game/app/input/GlobalHiderController.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class TimelineDirector;
}

namespace tallowby::game {

/// The celebration of a won level. It blocks the interface for as long as it is shown.
class VictoryLevelOverlay final : public Component {
public:
    /// Plays its timeline from the start, and holds the last frame.
    void Show();
    /// Safe when it is not shown.
    void Hide();

    void Bind(Fields& fields) override;

private:
    Ref<TimelineDirector> _director;
    std::optional<UiLock> _lock;
};

} // namespace tallowby::game
