#pragma once

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::match3 {
class Goal;
}

namespace tallowby::game {

/// One slot of the goals panel: an icon with the count still to collect, and a mark once that is none.
class LevelGoalsPanelGoalItem final : public Component {
public:
    void Load(const match3::Goal& goal);
    /// Stops its animations and undoes them.
    void Clear();

    /// `fromFlight` says that a collected item has just landed on the icon.
    void TryChangeCount(int count, bool fromFlight);
    Vec3 GetIconCenterGlobalPoint() const;

    void Bind(Fields& fields) override;

private:
    void ShowIconScale();
    void ShowFlightConditionComplete();
    void ShowConditionComplete();

    Ref<Image> _icon;
    Ref<Text> _count;
    Ref<Node> _completionMark;
    Ref<Image> _completionMarkImage;
    int _currentCount = 0;
    Sequence _completeSequence;
    Sequence _iconScaleSequence;
};

} // namespace tallowby::game
