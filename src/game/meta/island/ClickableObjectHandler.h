#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace tallowby::platform {
class Animator;
class Collider;
} // namespace tallowby::platform

namespace tallowby::game {

/// Lists the parts of an island that react to a tap. Each has an animator with the states "Idle" and "Tap".
class ClickableObjectHandler final : public Component {
public:
    struct ObjectData {
        void Bind(Fields& fields);

        Ref<Animator> animator;
        Ref<Collider> clickBounds;
    };

    /// Sets every part idling.
    void Init();
    /// Plays "Tap" on the part with that collider, unless it is playing already.
    void HandleOnClick(const Collider& clickBounds);

    void Bind(Fields& fields) override;

    std::vector<ObjectData> objects;

private:
    void OnWake() override;
    void OnDestroy() override;
};

} // namespace tallowby::game
