#pragma once

#include <memory>
#include <string>

#include "game/app/buttons/GameButton.h"
#include "game/data/library/LibraryFwd.h"

namespace tallowby::platform {
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

// The variants of `GameButton`. content/bundles/main_ui/shell/buttons.yaml has a template of the same name for each.

namespace tallowby::game {

class IconButton : public GameButton {
public:
    void SetIconSprite(std::shared_ptr<Sprite> sprite);
    void Bind(Fields& fields) override;

private:
    Ref<Image> _icon;
};

/// A switch that flips with every click, before its listeners run.
class SwitchIconButton final : public IconButton {
public:
    bool IsOn() const { return _isOn; }
    void SetState(bool isOn);
    void Bind(Fields& fields) override;

private:
    void OnStart() override { SetState(_isOn); }
    void PerformOnClick() override { SetState(!_isOn); }

    Ref<Image> _bg;
    std::shared_ptr<Sprite> _onBgSprite;
    std::shared_ptr<Sprite> _offBgSprite;
    Ref<Node> _offMark;
    bool _isOn = true;
};

class TextButton : public GameButton {
public:
    void SetText(std::string text);
    void Bind(Fields& fields) override;

private:
    Ref<Text> _text;
};

class TextWithIconButton final : public TextButton {
public:
    void SetIconSprite(std::shared_ptr<Sprite> sprite);
    void Bind(Fields& fields) override;

private:
    Ref<Image> _icon;
};

class TextWithPriceButton final : public TextButton {
public:
    void SetPrice(const Price& price);
    void SetPriceIcon(CurrencyType currency);
    void SetPriceIcon(std::shared_ptr<Sprite> sprite);
    /// Widens the count's place in the layout to fit.
    void SetPriceCount(int count);
    void Bind(Fields& fields) override;

private:
    Ref<Image> _priceIcon;
    Ref<Text> _priceCount;
};

class AvatarButton final : public GameButton {
public:
    /// An id without a picture shows the first avatar.
    void SetAvatar(int avatarId);
    void Bind(Fields& fields) override;

private:
    Ref<Image> _avatar;
};

} // namespace tallowby::game
