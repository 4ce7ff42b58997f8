#pragma once

#include "game/data/library/LibraryFwd.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class BaseSpecialOffer;
class GameButton;

/// A small button at the edge of the island page: a picture over one line of text.
class BaseSidePanel : public Component {
public:
    /// The lowest comes first in the column.
    virtual int Priority() const = 0;
    virtual void UpdateContent() = 0;

    void Bind(Fields& fields) override;

protected:
    Ref<Image> _image;
    Ref<Text> _message;

private:
    void OnWake() override;
    virtual void PerformOnClick() = 0;

    Ref<GameButton> _button;
};

/// Shows how long an offer still runs, and opens its window.
class SpecialOfferSidePanel final : public BaseSidePanel {
public:
    void Load(BankType type);

    int Priority() const override { return 1; }
    void UpdateContent() override;

private:
    void PerformOnClick() override;
    const BaseSpecialOffer& Offer() const;

    BankType _type = BankType::None;
};

/// Shows whether the download of the next chapters runs or has failed, and opens its window.
class DownloadSidePanel final : public BaseSidePanel {
public:
    int Priority() const override { return 0; }
    void UpdateContent() override;

    void Bind(Fields& fields) override;

private:
    void PerformOnClick() override;

    std::shared_ptr<Sprite> _normalStateSprite;
    std::shared_ptr<Sprite> _failedStateSprite;
};

} // namespace tallowby::game
