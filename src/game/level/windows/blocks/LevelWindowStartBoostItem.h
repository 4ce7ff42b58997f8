#pragma once

#include <functional>

#include "game/app/ReplayPtr.h"
#include "game/data/library/LibraryFwd.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class GameButton;

/// One booster that the player may take into a level. While it works, it follows the player's stock.
class LevelWindowStartBoostItem final : public Component {
public:
    enum class StateType { NeedBuy, NotSelected, Selected, Infinity, SelectedInfinity, Locked };
    using BuyAction = std::function<void(BoostType)>;

    /// In debug mode any booster can be chosen; a replay shows its own choice and takes no taps.
    void Load(BoostType boostType, bool debugMode, const ReplayPtr& replay);
    /// `buyAction` runs on a tap while the player has none.
    void BeginWork(BuyAction buyAction);
    void EndWork();

    BoostType Type() const { return _boostType; }
    StateType State() const { return _state; }
    bool IsSelected() const { return _state == StateType::Selected || _state == StateType::SelectedInfinity; }

    void Bind(Fields& fields) override;

private:
    bool IsLock() const;
    StateType FirstState(const ReplayPtr& replay) const;
    StateType StateForStock() const;
    void SwitchState(StateType state);
    std::string CountText() const;
    void OnPlayerBoostsChanged();
    void OnButtonClick();

    Ref<GameButton> _button;
    Ref<Image> _bg;
    std::shared_ptr<Sprite> _notSelectedBgSprite;
    std::shared_ptr<Sprite> _selectedBgSprite;
    Ref<Node> _selectedGlow;
    Ref<Image> _boostImage;
    Ref<Node> _lock;
    Ref<Node> _timerBlock;
    Ref<Text> _timer;
    Ref<Image> _counterBg;
    std::shared_ptr<Sprite> _numCounterBgSprite;
    std::shared_ptr<Sprite> _iconCounterBgSprite;
    Ref<Image> _counterIcon;
    std::shared_ptr<Sprite> _counterPlusIconSprite;
    std::shared_ptr<Sprite> _counterCheckIconSprite;
    std::shared_ptr<Sprite> _counterInfinityIconSprite;
    Ref<Text> _counterCount;

    BoostType _boostType{};
    StateType _state = StateType::NeedBuy;
    BuyAction _buyAction;
    bool _debugMode = false;
    bool _replayMode = false;
};

} // namespace tallowby::game
