#pragma once

#include "game/data/library/LibraryFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class GameButton;
struct IM3LevelLibItem;
struct PurchaseData;

/// One button of the booster bar. A tap asks to use the booster, or offers it for sale if the player has none.
class LevelBoostsPanelItem final : public Component {
public:
    /// Decides for the whole level whether the booster is locked. In debug mode none is, and none runs out.
    void Load(BoostType boostType, LibPtr<IM3LevelLibItem> level, bool debugMode);
    void BeginWork();
    void EndWork();

    BoostType GetBoostType() const { return _boostType; }
    /// In free mode a use costs nothing, and needs no booster in stock.
    void SwitchFreeMode(bool enabled);

    void Bind(Fields& fields) override;

    /// The player wants to use the booster; the flag says that this use is free.
    Event<bool> useRequested;
    /// Raised after every tap, whatever it led to.
    Event<> buttonClickEvent;

private:
    bool IsLockState() const;
    void RefreshState();
    void OnButtonClick();
    void OnBoostBuyWindowClosed(const PurchaseData& purchase);

    Ref<GameButton> _button;
    Ref<Node> _lock;
    Ref<Image> _boostImage;
    Ref<Node> _counter;
    Ref<Text> _counterCount;
    Ref<Node> _freeMark;
    BoostType _boostType{};
    LibPtr<IM3LevelLibItem> _level;
    bool _debugMode = false;
    bool _isLockState = false;
    bool _freeMode = false;
    Subscription _boostsChanged;
};

} // namespace tallowby::game
