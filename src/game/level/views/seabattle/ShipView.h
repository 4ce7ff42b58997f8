#pragma once

#include "game/level/views/seabattle/SeaBattleMechGfx.h"
#include "match3/elements/seabattle/Ship.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "platform/core/Math.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace tallowby::match3 {
class MechApi;
struct SeaCell;
} // namespace tallowby::match3

namespace tallowby::game {

class SeaBattleHpProgressBar;

/// Where the parts of one kind of ship go, as offsets in rows and columns from the centre of its rectangle.
struct ShipLooks {
    struct Offset {
        float row;
        float col;
    };

    Offset element;
    Offset liveWave;
    /// Only ships whose pools have a wreck wave use it.
    Offset wreckWave;
    Offset hpBar;
    Offset damageFx;
    Offset damageWave;
    Offset destroyFx;
    /// How far below the ship's centre a fireball's strike shows, in rows.
    float simpleDamagePadding;
    /// How long the live wave stays after the sinking begins, in seconds. Then it goes, or becomes the wreck wave.
    float waveChangeDelay;
};

/// One ship of the sea zone: the ship or its wreck, its wave, and its health bar, which appears at the first damage.
/// It owns what it takes from the pools until `Dispose`.
class ShipView {
public:
    /// Whether ships of the kind have looks. Levels are refused at load for any other kind.
    static bool CanDraw(match3::ShipType type);

    /// Throws for a kind of ship that has no looks.
    ShipView(const match3::Ship& ship, match3::MechApi& api);
    ShipView(const ShipView&) = delete;
    ShipView& operator=(const ShipView&) = delete;

    /// Gives back everything, sunk or not. A delayed step of the sinking may still come, and then does nothing, so the
    /// view must outlive the round's scheduled actions.
    void Dispose();
    /// For the ship and its bar.
    void SetSortingOrder(int order);
    /// For the effects that must sit with the ship, over the ships in front of it.
    void SetMaxRowOrder(int order) { _shipEffectsOrder = order; }

    void ShowDamage(const match3::SeaCell& hitCell, match3::SeaBattleHitType hitType);
    void ShowDestroy();

private:
    void SetView();
    void SetProgressBar();
    void ShowBarDamage();
    void ShowBarDestroy();
    void ChangeWaveAfterSinking();

    void StretchToLength(Node& look) const;
    /// A board-local position.
    Vec3 At(ShipLooks::Offset offset) const;
    /// On the ship's layer, among the ships.
    void PlayShipFx(M3GfxAnimationPool& pool, Vec3 position, float delay, bool withEffectsOrder) const;
    /// Over everything on the board.
    void PlayTopFx(M3GfxAnimationPool& pool, Vec3 position, float delay) const;

    match3::MechApi& _api;
    const match3::Ship& _ship;
    SeaBattleMechGfx::ShipPools& _pools;
    const ShipLooks& _looks;
    match3::GridPoint _pos;

    Ref<Node> _layer;
    Ref<Node> _hpLayer;
    Ref<Node> _fxLayer;

    /// The ship afloat or its wreck; null for a sunk ship that leaves none.
    M3GfxAnimation* _shipElement = nullptr;
    M3GfxImage* _shipWave = nullptr;
    M3GfxImage* _hpBarElement = nullptr;
    Ref<SeaBattleHpProgressBar> _hpBar;
    Sequence _sequence;

    int _shipSortingOrder = 0;
    int _shipEffectsOrder = 0;
    bool _progressShowed = false;
};

} // namespace tallowby::game
