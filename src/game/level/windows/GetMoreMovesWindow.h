#pragma once

#include <optional>

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

class OfferMoneyBlock;
class TextWithPriceButton;

/// A booster that comes with the extra turns.
class GetMoreMovesBoostItem final : public Component {
public:
    void Load(BoostType boostType);
    void Bind(Fields& fields) override;

private:
    Ref<Image> _image;
};

/// Offers to prolong a round. It takes the payment itself and reports one decision, after which it stays open for
/// its opener to close. A trip to the bank replaces it with a new window that carries the same offer.
class GetMoreMovesWindow final : public WindowWith<GetMoreMovesParams> {
public:
    /// Empty unless one is open.
    static Ref<GetMoreMovesWindow> ActiveInstance() { return _activeInstance; }

    void Load(GetMoreMovesParams params) override;
    /// Declines the offer.
    void TryClose() override { Decide(false); }
    void Bind(Fields& fields) override;

private:
    bool CloseByHiderClickEnabled() const override { return false; }

    void PerformBeginWork() override;
    void PerformEndWork() override { _activeInstance = nullptr; }

    void OnRefillButtonClick();
    void GoToBank();
    void Decide(bool bought);

    static inline Ref<GetMoreMovesWindow> _activeInstance;

    Ref<OfferMoneyBlock> _moneyBlock;
    Ref<Text> _movesAmount;
    Ref<Text> _message;
    /// Takes the icons of the boosters that come with the turns.
    Ref<Node> _layout;
    Ref<TextWithPriceButton> _refillButton;
    std::optional<GetMoreMovesParams> _offer;
};

} // namespace tallowby::game
