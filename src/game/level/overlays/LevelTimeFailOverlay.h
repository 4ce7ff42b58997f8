#pragma once

#include <functional>
#include <optional>

#include "game/app/input/GlobalHiderController.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

/// Announces a lost time level for about two seconds, during which it blocks the interface.
class LevelTimeFailOverlay final : public Component {
public:
    void Show(std::function<void()> onDone);
    /// Stops it without calling back.
    void Dispose();

    void Bind(Fields& fields) override;

private:
    void Prepare();
    Sequence ShowAnim();

    Ref<Image> _hider;
    Ref<Node> _failIcon;
    Ref<Node> _failLabel;
    Sequence _sequence;
    std::optional<UiLock> _lock;
};

} // namespace tallowby::game
