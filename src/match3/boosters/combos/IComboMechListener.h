/*
 * Lets running combos report their progress to an observer they know nothing else about. A combo
 * passes itself with each report and, where it has separate parts, the sub-effect concerned, so
 * that combos running at the same time can be told apart. Every callback has an empty body, so an
 * implementation overrides just those it needs. General reports on a combo's life come first,
 * followed by groups that belong to one kind of combo.
 */
#pragma once

#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

// Declarations are enough for types that the callbacks take by reference; GridPoint is passed by
// value and has its header included.
struct BoardCell;
class BombSubEffect;
class BoostTile;
class ColorBombAndBoostEffect;
class ComboEffect;
class DoubleBombEffect;
class DoubleColorBombEffect;
class DoubleJetEffect;
class DoubleLineEffect;
class JetAndBoostEffect;
class JetSubEffect;
class LineAndBombEffect;
class LineSubEffect;
struct SeaCell;
class SimpleTile;

/// Tells the combo view of every running combo. An effect object is reused once it has been removed.
class IComboMechListener {
public:
    virtual ~IComboMechListener() = default;

    virtual void OnComboEffectAdded(const ComboEffect&) {}
    /// Both boosters have left their cells.
    virtual void OnComboEffectMergeBegin(const ComboEffect&) {}
    /// Both are still on the board.
    virtual void OnComboEffectMergeEnd(const ComboEffect&) {}
    // An observer that keeps state under the effect's address must drop it here, or the next combo
    // in the same object would inherit it.
    virtual void OnComboEffectRemoved(const ComboEffect&) {}

    virtual void OnDoubleLineEffectSubWaveStart(const DoubleLineEffect&, const LineSubEffect&) {}
    virtual void OnDoubleLineEffectSubWaveStopByShip(const DoubleLineEffect&, const LineSubEffect&) {}
    virtual void OnDoubleLineEffectSubWaveFinish(const DoubleLineEffect&, const LineSubEffect&) {}

    /// Once for each cell that waves will start from.
    virtual void OnLineAndBombEffectPrepareStart(const LineAndBombEffect&, const BoardCell&) {}
    virtual void OnLineAndBombEffectSubWaveStart(const LineAndBombEffect&, const LineSubEffect&) {}
    virtual void OnLineAndBombEffectSubWaveStopByShip(const LineAndBombEffect&, const LineSubEffect&) {}
    virtual void OnLineAndBombEffectSubWaveFinish(const LineAndBombEffect&, const LineSubEffect&) {}

    virtual void OnDoubleBombEffectSubEffectStartBlow(const DoubleBombEffect&, const BombSubEffect&) {}
    // Sent when the outermost ring has been hit. The cells are still locked then and open
    // BombSubEffect::UNLOCK_DELAY later.
    virtual void OnDoubleBombEffectSubEffectFinishBlow(const DoubleBombEffect&, const BombSubEffect&) {}

    virtual void OnDoubleJetEffectSubJetStart(const DoubleJetEffect&, const JetSubEffect&) {}
    // The values come from the jet's flight status, passed singly so that an observer need not
    // know that type.
    virtual void OnDoubleJetEffectSubJetFlightStart(const DoubleJetEffect&, const JetSubEffect&, GridPoint /*toPoint*/,
                                                    int /*duration*/, bool /*isTemporary*/) {}
    // The landing place is either a board cell or a sea cell, and JetTarget::Visit leads to the
    // matching overload. A class that overrides one of the two hides the other for calls made
    // through that class, though not for calls through this interface.
    virtual void OnDoubleJetEffectSubJetLand(const DoubleJetEffect&, const JetSubEffect&, const BoardCell&) {}
    virtual void OnDoubleJetEffectSubJetLand(const DoubleJetEffect&, const JetSubEffect&, const SeaCell&) {}
    // The combo itself finishes right after the report that finds all three jets done.
    virtual void OnDoubleJetEffectSubJetDone(const DoubleJetEffect&, const JetSubEffect&) {}

    /// The tile is about to be replaced by a booster.
    virtual void OnColorBombAndBoostEffectKillAimTile(const ColorBombAndBoostEffect&, SimpleTile&) {}
    virtual void OnColorBombAndBoostEffectCapturedTile(const ColorBombAndBoostEffect&, BoostTile&,
                                                       int /*endCaptureTime*/) {}
    virtual void OnColorBombAndBoostEffectBlow(const ColorBombAndBoostEffect&) {}
    virtual void OnColorBombAndBombEffectSubEffectStartBlow(const ColorBombAndBoostEffect&, const BombSubEffect&) {}
    virtual void OnColorBombAndBombEffectSubEffectFinishBlow(const ColorBombAndBoostEffect&, const BombSubEffect&) {}

    virtual void OnJetAndBoostEffectJetStart(const JetAndBoostEffect&) {}
    virtual void OnJetAndBoostEffectJetFlightStart(const JetAndBoostEffect&, GridPoint /*toPoint*/, int /*duration*/,
                                                   bool /*isTemporary*/) {}
    virtual void OnJetAndBoostEffectLand(const JetAndBoostEffect&, const BoardCell&) {}
    virtual void OnJetAndBoostEffectLand(const JetAndBoostEffect&, const SeaCell&) {}
    // The combo finishes directly after this report, as it has a single jet to wait for.
    virtual void OnJetAndBoostEffectJetDone(const JetAndBoostEffect&) {}

    // blowStarted and blowStartTime are already set at this point, and no ring has been hit yet.
    virtual void OnDoubleColorBombEffectBlowStart(const DoubleColorBombEffect&) {}
};

} // namespace tallowby::match3
