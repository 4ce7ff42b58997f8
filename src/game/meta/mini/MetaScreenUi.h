#pragma once

#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class RawImage;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class GameButton;
class MetaCurrencyPanel;

/// What the interfaces of both meta screens have.
class MetaScreenUi : public Component {
public:
    /// Attaches the pirate's portrait; `Unload` detaches it.
    void Load(std::string nickname);
    void Unload();

    void Bind(Fields& fields) override;

    Ref<MetaCurrencyPanel> currencyPanel;
    /// Holds the targets or the chests, and nothing else.
    Ref<Node> itemContainer;
    Ref<Node> islandViewTutorialRect;
    /// Around the cannon's stand, or the keys.
    Ref<Node> bottomTutorialRect;

protected:
    Ref<Text> _nicknameText;

private:
    Ref<RawImage> _portraitImage;
};

class TreasureSearchScreenUi final : public MetaScreenUi {
public:
    void Bind(Fields& fields) override;

    Ref<Node> keysContainer;
};

class AttackIslandScreenUi final : public MetaScreenUi {
public:
    /// Slides in the panel that tells of a shield. Its OK button is locked except while it is at rest.
    Task<> ShowBottomPanel(int coins, CancellationToken token);
    Task<> HideBottomPanel(CancellationToken token);
    Task<> HideTopPanel(CancellationToken token);
    /// At a point of the island.
    Task<> ShowExplosion(Vec3 target, CancellationToken token);

    void Bind(Fields& fields) override;

    Ref<GameButton> okButton;

private:
    void OnWake() override;
    Task<> SlideBottomPanel(Vec2 from, Vec2 to, CancellationToken token);

    Ref<Node> _topPanelContent;
    Ref<Node> _explosionParticles;
    Ref<Node> _bottomPanel;
    Ref<Text> _shieldDescription;
    Vec2 _bottomPanelInitPosition{0};
    Vec2 _bottomPanelHiddenPosition{0};
};

} // namespace tallowby::game
