#pragma once

#include "game/data/library/LibraryFwd.h"
#include "game/ui/top/MainScreenTopPanelAnimator.h"

namespace tallowby::platform {
class RawImage;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class GameButton;

/// The pirate and the counters of coins, crystals and lives, each of which opens its window. Reward flights land on
/// it while it works. It follows the lives by itself, and shows money only when told to.
class MainScreenTopPanel final : public Component {
public:
    void Load();
    void BeginDisplaying();
    /// The first after a load slides it in.
    void BeginWork();
    void EndWork();
    void EndDisplaying();
    void Unload();

    Ref<GameButton> Avatar() const { return _portraitButton; }

    /// Shows the player's count, less an amount that is still on its way to the counter.
    void UpdateCurrency(CurrencyType type, int heldBack = 0) const;
    /// Rolls the last `value` of the player's count into the counter. Cancelling jumps to the end.
    Task<> PlayCurrencyTextExchange(CurrencyType type, int value, float time, CancellationToken token);
    /// Beats an icon until the token is cancelled.
    Task<> PlayExchange(MainScreenTopPanelAnimator::ExchangeType type, CancellationToken token) const {
        return _animator->PlayExchange(type, std::move(token));
    }

    void Bind(Fields& fields) override;

private:
    struct Counter {
        void Bind(Fields& fields);

        Ref<GameButton> button;
        Ref<Text> amount;
        /// Where its flights land.
        Ref<Node> hudDrop;
    };

    Task<> RunLivesTimer(CancellationToken token);
    void ShowLives() const;

    Ref<GameButton> _portraitButton;
    Ref<RawImage> _portraitImage;
    Counter _coins;
    Counter _crystals;
    Counter _lives;
    Ref<Text> _timeToNextLive;
    Ref<Node> _livesPlusMark;
    Ref<MainScreenTopPanelAnimator> _animator;
    CancellationSource _livesTimer;
    /// It has yet to slide in.
    bool _needTween = false;
};

} // namespace tallowby::game
