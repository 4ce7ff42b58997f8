/*
 * Declares the view that listens to the booster mech for one round and shares out its events among
 * three helpers. The mech calls it from load to clear, through the `listener` pointer that the
 * view sets and resets itself. The line and jet helpers are public so that combos can launch
 * rockets and jets without a booster effect of their own; the colour bomb's helper serves this
 * view alone.
 */
#pragma once

#include "game/level/views/MechView.h"
#include "game/level/views/boosters/ColorBombBoostTileMechViewHelper.h"
#include "game/level/views/boosters/JetBoostTileMechViewHelper.h"
#include "game/level/views/boosters/LineBoostTileMechViewHelper.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/IBoostTileMechListener.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Shows what happens when a booster fires. The combos borrow its rockets and jets.
class BoostTileMechView final : public MechView<match3::BoostTileMech>,
                                public Singleton<BoostTileMechView>,
                                private match3::IBoostTileMechListener {
public:
    LineBoostTileMechViewHelper lineHelper;
    JetBoostTileMechViewHelper jetHelper;

private:
    // The listener base is private, so only code inside this class can hand `this` over as a
    // listener.
    void PerformLoad() override { _mech->listener = this; }
    // Without this the mech would keep a pointer to a view that may be gone, and would call it on
    // the next event.
    void PerformClear() override { _mech->listener = nullptr; }

    void OnBoostTileEffectAdded(const match3::BoostTileEffect& effect) override;
    void OnBoostTileEffectRemoved(const match3::BoostTileEffect& effect) override;
    void OnLineEffectSubWaveStart(const match3::LineEffect&, const match3::LineSubEffect& wave) override;
    void OnLineEffectSubWaveStopByShip(const match3::LineEffect&, const match3::LineSubEffect& wave) override;
    void OnJetEffectFlightStart(const match3::JetEffect& effect, match3::GridPoint toPoint, int duration,
                                bool) override;
    void OnJetEffectLand(const match3::JetEffect& effect, const match3::BoardCell& landCell) override;
    void OnJetEffectLand(const match3::JetEffect& effect, const match3::SeaCell&) override;
    void OnColorBombEffectCapturedTile(const match3::ColorBombEffect& effect, match3::SimpleTile& tile) override;

    ColorBombBoostTileMechViewHelper _colorBombHelper;
};

} // namespace tallowby::game
