#pragma once

#include <memory>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "game/level/panels/LevelPanel.h"

namespace tallowby::platform {
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// The large picture of the booster that is being aimed: the root of a "ChoosenBoost_N" template.
class ChooseBoostPanelItem final : public Component {
public:
    /// Switches it off, with the booster at zero scale and the particles on.
    void PrepareForAnim();
    void Bind(Fields& fields) override;

    Ref<Node> boost;
    Ref<Image> shadow;
    Ref<Node> particles;
    /// The scale at which `boost` comes to rest.
    float normalScale = 1;
};

/// The highlighted twin that covers the tapped button of the booster bar.
class ChooseBoostPanelButtonItem final : public Component {
public:
    void Load(BoostType boostType, bool freeMode);
    void SetNormalState() { SetChosen(false); }
    void ShowChooseState() { SetChosen(true); }

    void Bind(Fields& fields) override;

private:
    void SetChosen(bool chosen);

    Ref<Image> _boostIcon;
    Ref<Text> _counter;
    Ref<Image> _bg;
    std::shared_ptr<Sprite> _usualSprite;
    std::shared_ptr<Sprite> _chooseSprite;
    Ref<Node> _glow;
    std::vector<Ref<Node>> _particleAnimations;
    Ref<Node> _freeMark;
};

/// What the player sees while a booster waits for its target. Whoever loads it animates its parts.
class ChooseBoostPanel final : public LevelPanel<ChooseBoostPanel> {
public:
    void Init();
    void Dispose() { Withdraw(); }

    /// Shows the panel with name, description and booster at zero scale, and `BoostItem()` switched off.
    /// `buttonPos` is in the interface's world space.
    void LoadBoost(BoostType boostType, Vec3 buttonPos, bool freeMode);
    void Clear();

    Ref<Node> BoostName() const;
    Ref<Node> Description() const;
    const Ref<ChooseBoostPanelButtonItem>& BoostPanelButtonItem() const { return _chooseButton; }
    /// Empty unless a booster is loaded.
    const Ref<ChooseBoostPanelItem>& BoostItem() const { return _boostItem; }

    void Bind(Fields& fields) override;

private:
    void PrepareForAnim();

    Ref<ChooseBoostPanelButtonItem> _chooseButton;
    Ref<Text> _boostName;
    Ref<Text> _boostDescription;
    Ref<Node> _boostPlace;
    Ref<ChooseBoostPanelItem> _boostItem;
};

} // namespace tallowby::game
