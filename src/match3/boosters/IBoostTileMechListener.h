#pragma once

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

struct BoardCell;
class BombEffect;
class BombSubEffect;
class BoostTileEffect;
class ColorBombEffect;
class JetEffect;
class JetSubEffect;
class LineEffect;
class LineSubEffect;
struct SeaCell;
class SimpleTile;

/// Tells the booster view of every running effect. An effect object is reused once it has been removed.
class IBoostTileMechListener {
public:
    virtual ~IBoostTileMechListener() = default;

    /// Before it starts, while its source tile is still on the board.
    virtual void OnBoostTileEffectAdded(const BoostTileEffect&) {}
    virtual void OnBoostTileEffectRemoved(const BoostTileEffect&) {}

    virtual void OnLineEffectSubWaveStart(const LineEffect&, const LineSubEffect&) {}
    virtual void OnLineEffectSubWaveStopByShip(const LineEffect&, const LineSubEffect&) {}
    virtual void OnLineEffectSubWaveFinish(const LineEffect&, const LineSubEffect&) {}

    virtual void OnBombEffectSubEffectStartBlow(const BombEffect&, const BombSubEffect&) {}
    /// The last ring has been hit.
    virtual void OnBombEffectSubEffectFinishBlow(const BombEffect&, const BombSubEffect&) {}

    virtual void OnJetSubEffectStart(const JetEffect&, const JetSubEffect&) {}
    virtual void OnJetEffectFlightStart(const JetEffect&, GridPoint /*toPoint*/, int /*duration*/,
                                        bool /*isTemporary*/) {}
    virtual void OnJetEffectLand(const JetEffect&, const BoardCell&) {}
    virtual void OnJetEffectLand(const JetEffect&, const SeaCell&) {}

    /// A trail sets off; it arrives at the tile's `colorBombMark`.
    virtual void OnColorBombEffectCapturedTile(const ColorBombEffect&, SimpleTile&) {}
};

} // namespace tallowby::match3
