#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

class GameButton;

/// A button of the interface that stands over a place on the island.
class IslandMarker : public Component {
public:
    /// Where a point of the game camera's world lies in the main interface layer, kept within its edges.
    static Vec2 GetAnchoredPosition(Vec3 worldPosition);

    /// Leaves it hidden and locked. The token ends its animations.
    void Init(Vec3 islandPosition, CancellationToken token);

    Vec3 IslandPosition() const { return _islandPosition; }
    const Ref<Node>& TutorialRect() const { return _tutorialRect; }
    void SetLocked(bool locked);

    void Bind(Fields& fields) override;

    Event<> onClicked;

protected:
    CancellationToken _token;

private:
    Ref<GameButton> _button;
    Ref<Node> _tutorialRect;
    Vec3 _islandPosition{0};
};

} // namespace tallowby::game
