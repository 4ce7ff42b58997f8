#pragma once

#include <array>
#include <vector>

#include "game/ui/bank/BankContentItem.h"

namespace tallowby::platform {
class Animator;
class Image;
class Sprite;
class Template;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class TextButton;

/// A row that sells a pack: its crystals, a picture that grows with them and glitters now and then, and its price.
class BankPaymentItem : public BankContentItem {
public:
    /// Once, when the row has been made.
    virtual void Init(LibPtr<BankLibItem> pack);
    const LibPtr<BankLibItem>& Pack() const { return _pack; }

    void BeginWork(CancellationToken token) override;
    void EndWork() override;
    void Bind(Fields& fields) override;

private:
    struct Picture {
        int fromCrystals = 0;
        std::shared_ptr<Sprite> sprite;

        void Bind(Fields& fields);
    };

    void OnDestroy() override { _gemsLoop.Cancel(); }

    Task<> AnimateGems(CancellationToken token);
    void SetAnimatedChildrenState(bool active);
    void OnBuyButtonClick() const;

    Ref<TextButton> _buyButton;
    Ref<Text> _moneyDropText;
    Ref<Image> _gemsImage;
    /// From the smallest.
    std::vector<Picture> _pictures;
    Ref<Animator> _gemsAnimator;
    std::string _gemsState;

    LibPtr<BankLibItem> _pack;
    CancellationSource _gemsLoop;
};

/// A pack with a name and with boosters, which fill one or two lines.
class BankBundleItem final : public BankPaymentItem {
public:
    void Init(LibPtr<BankLibItem> pack) override;
    void Bind(Fields& fields) override;

private:
    Ref<Text> _title;
    std::array<Ref<Node>, 2> _boostDropContainers;
    std::shared_ptr<Template> _dropItemTemplate;
};

} // namespace tallowby::game
