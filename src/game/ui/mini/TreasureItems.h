#pragma once

#include "game/ui/mini/IslandMarker.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

/// A chest in a bubble, over one decor of the island that is being searched.
class ChestItem final : public IslandMarker {
public:
    Task<> PlayIn();
    /// With treasure it lasts until the coins have fallen, and a cancellation then ends it quietly.
    Task<> PlayChestOpen(bool treasureFound);
    /// Pops the bubble and hides it.
    Task<> PlayOut();

    void Bind(Fields& fields) override;

private:
    Ref<Node> _bubble;
    Ref<Image> _chestImage;
};

/// One of the player's keys.
class KeyAnimator final : public Component {
public:
    Task<> PlayIn(CancellationToken token);
    /// Flies to a place in the interface's world, and hides there.
    Task<> PlayUnlock(Vec3 toPosition, CancellationToken token);

    void Bind(Fields& fields) override;

private:
    Ref<Node> _key;
};

} // namespace tallowby::game
