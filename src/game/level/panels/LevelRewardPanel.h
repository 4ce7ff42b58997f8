#pragma once

#include "game/level/panels/LevelPanel.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Text;
}

namespace tallowby::game {

/// Counts the coins of a won level's magic time, in place of the goals or the opponent.
class LevelRewardPanel final : public LevelPanel<LevelRewardPanel> {
public:
    void Init();
    void Dispose();

    /// Does not show the panel.
    void SetCoinsCount(int count);
    /// Where coins fly to, in the interface's world space.
    Vec3 MagicTimeGlobalPoint() const { return GetNode().Position(); }

    /// Adds the change from goals to reward to `sequence`; it takes 0.8 seconds from `startDelay`.
    void ShowMagicTimeChangePanelStateAnim(const Sequence& sequence, float startDelay);
    /// The pulse for one coin that has arrived.
    void ShowMagicTimeCoinFlyAnim();
    void HideMagicTimeState();

    void Bind(Fields& fields) override;

private:
    void SetMagicTimeState();

    Ref<Text> _coinsCount;
    Ref<Node> _coinImage;
    Sequence _sequence;
};

} // namespace tallowby::game
