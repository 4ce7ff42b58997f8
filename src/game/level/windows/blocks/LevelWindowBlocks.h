#pragma once

#include <string>

#include "game/data/library/LibraryFwd.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

// The parts of the level windows that only show something.

namespace tallowby::game {

class AvatarButton;
class CurrencyItem;

/// Dresses a start window for its kind of level. Each name is the last part of a sprite's.
class StartLevelHeader final : public Component {
public:
    struct Look {
        std::string background;
        std::string header;
        /// Each is hidden when empty.
        std::string topImage;
        std::string innerTitle;
    };

    void Setup(const Look& look);
    void Bind(Fields& fields) override;

private:
    Ref<Image> _windowTop;
    Ref<Image> _header;
    Ref<Image> _background;
    Ref<Text> _innerTitle;
};

class LevelWindowOpponentBlock final : public Component {
public:
    void Load(const AvatarNicknameManager::PairData& opponent, int level);
    void Bind(Fields& fields) override;

private:
    Ref<Text> _name;
    Ref<Text> _level;
    Ref<AvatarButton> _avatar;
};

/// A pennant that promises an amount, or a multiple of the usual reward.
class LevelWindowRewardFlag final : public Component {
public:
    void Load(const std::string& bgImageName, const CurrencyItem& currency);
    void Load(const std::string& bgImageName, int multiplier);
    void Bind(Fields& fields) override;

private:
    void Show(const std::string& bgImageName, bool isMultiplier);

    Ref<Image> _background;
    Ref<Text> _multiplierValue;
    Ref<Node> _currencyBlock;
    Ref<Image> _currencyImage;
    Ref<Text> _currencyValue;
};

/// The player's crystals beside an offer.
class OfferMoneyBlock final : public Component {
public:
    /// Reads the amount, and slides in from beyond the screen's left edge.
    void PlayIn();
    void Bind(Fields& fields) override;

private:
    Ref<Text> _coinsAmount;
};

} // namespace tallowby::game
