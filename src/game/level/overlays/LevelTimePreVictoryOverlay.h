#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/app/input/GlobalHiderController.h"
#include "game/data/library/LibraryFwd.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerHandler.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// Presents the prize of a won time level: its icon flies to the middle, waits for a tap and leaves for the movie.
class LevelTimePreVictoryOverlay final : public Component, public PointerHandler {
public:
    /// The prize lifts off from `goalIcon`, which is switched off. `onDone` runs when it has left.
    void Show(const LibPtr<LevelTimeLibItem>& level, Node& goalIcon, std::function<void()> onDone);
    /// Stops it without calling back.
    void Dispose();

    /// Six points of a curve that leaves `start` sideways and bends into `end`.
    static std::vector<Vec3> GetFlyPath(Vec3 start, Vec3 end);

    void Bind(Fields& fields) override;

private:
    void OnClick(const PointerEvent&) override;
    void Prepare(const LibPtr<LevelTimeLibItem>& level, Node& goalIcon);
    Task<> LoadIcon(LibPtr<LevelTimeLibItem> level, CancellationToken token);
    void ShowAnim();
    void Hide();

    Ref<Image> _hider;
    Ref<Image> _conditionIcon;
    Ref<Node> _condition;
    Ref<Node> _conditionCenterPoint;
    Ref<Node> _conditionEndMovePoint;
    Ref<Node> _continueLabel;
    Ref<Text> _winDescription;
    CancellationSource _iconLoad;
    bool _canHide = false;
    Sequence _sequence;
    std::optional<UiLock> _lock;
    std::function<void()> _onDone;
};

} // namespace tallowby::game
