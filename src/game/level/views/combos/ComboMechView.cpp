/*
 * Turns each report of the combo rules into something seen or heard on the board. A switch on the
 * effect's type picks the helper that shows the start and the end of a merge, while later reports
 * go straight to the helper or effect that they concern. Rockets and jets released by a combo are
 * drawn by the helpers of the single boosters, which are found through BoostTileMechView. The view
 * hears reports only between PerformLoad and PerformClear, when it is set as the mech's listener.
 */
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/boosters/BoostTileMechView.h"
#include "game/level/views/combos/ColorBombAndBoostComboMechViewHelper.h"
#include "game/level/views/combos/ComboMechGfx.h"
#include "game/level/views/combos/DoubleComboMechViewHelpers.h"
#include "game/level/views/combos/JetAndBoostComboMechViewHelper.h"
#include "game/level/views/combos/LineAndBombComboMechViewHelper.h"
#include "match3/boosters/combos/ColorBombAndBoostEffect.h"
#include "match3/boosters/combos/ComboMech.h"
#include "match3/boosters/combos/DoubleJetEffect.h"
#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/rules/MechApi.h"

namespace tallowby::game {
namespace {

using namespace match3;

/// Hands each report of a combo to whoever shows it. One combo runs at a time, since it locks the input.
class ComboMechView final : public MechView<ComboMech>, private IComboMechListener {
    // The listener interface is a private base, so `this` converts to it only inside this class.
    void PerformLoad() override { _mech->listener = this; }
    // The mech keeps a plain reference back to this view, so it has to be dropped here, or later
    // reports would still arrive after the view was cleared.
    void PerformClear() override { _mech->listener = nullptr; }

    // Looked up at each call and not kept, so nothing here goes stale, but BoostTileMechView has
    // to be there whenever a report of a rocket or a jet comes.
    static LineBoostTileMechViewHelper& Rockets() { return BoostTileMechView::Instance().lineHelper; }
    static JetBoostTileMechViewHelper& Jets() { return BoostTileMechView::Instance().jetHelper; }

    // The result is the base type because the helpers override the merge methods as private
    // members. Calls through the base reference still reach those overrides.
    BaseComboMechViewHelper& GetEffectHelper(const ComboEffect& effect) {
        // There is no default case, so a compiler that checks enum switches can warn when a new
        // effect type has no helper.
        switch (effect.Type()) {
        case ComboEffectType::DoubleLine: return _doubleLineHelper;
        case ComboEffectType::DoubleBomb: return _doubleBombHelper;
        case ComboEffectType::DoubleJet: return _doubleJetHelper;
        case ComboEffectType::DoubleColorBomb: return _doubleColorBombHelper;
        case ComboEffectType::LineAndBomb: return _lineAndBombHelper;
        case ComboEffectType::JetAndBoost: return _jetAndBoostHelper;
        case ComboEffectType::ColorBombAndBoost: return _colorBombAndBoostHelper;
        }
        // Reached only by a value that has no case above. It also spares the method from ending
        // without a result.
        throw std::invalid_argument("unknown effect type!");
    }

    void OnComboEffectAdded(const ComboEffect& effect) override { GetEffectHelper(effect).OnEffectAdded(effect); }
    void OnComboEffectMergeBegin(const ComboEffect& effect) override {
        GetEffectHelper(effect).OnEffectMergeBegin(effect);
    }
    void OnComboEffectMergeEnd(const ComboEffect& effect) override { GetEffectHelper(effect).OnEffectMergeEnd(effect); }

    void OnDoubleLineEffectSubWaveStart(const DoubleLineEffect&, const LineSubEffect& wave) override {
        Rockets().ShowLineSubWaveFx(wave);
    }
    void OnDoubleLineEffectSubWaveStopByShip(const DoubleLineEffect&, const LineSubEffect& wave) override {
        Rockets().OnStopByShip(wave);
    }

    // The opening burst is borrowed from the double line combo and comes from the same pool. The
    // rockets follow through the sub wave reports below.
    void OnLineAndBombEffectPrepareStart(const LineAndBombEffect&, const BoardCell& startCell) override {
        PlayBoardFx(ComboMechGfx::Instance().doubleLineExplosionFx, startCell.pos);
    }
    void OnLineAndBombEffectSubWaveStart(const LineAndBombEffect&, const LineSubEffect& wave) override {
        Rockets().ShowLineSubWaveFx(wave);
    }
    void OnLineAndBombEffectSubWaveStopByShip(const LineAndBombEffect&, const LineSubEffect& wave) override {
        Rockets().OnStopByShip(wave);
    }

    // Every jet of the combo takes off from the merge cell. Its flight and landing come as
    // separate reports that carry the same `jet`, by which the helper can tell one jet from
    // another.
    void OnDoubleJetEffectSubJetStart(const DoubleJetEffect& effect, const JetSubEffect& jet) override {
        Jets().TakeOff(jet, effect.mergeToCell->pos);
    }
    void OnDoubleJetEffectSubJetFlightStart(const DoubleJetEffect&, const JetSubEffect& jet, GridPoint toPoint,
                                            int duration, bool) override {
        Jets().StartSubFlight(jet, toPoint, duration);
    }
    void OnDoubleJetEffectSubJetLand(const DoubleJetEffect&, const JetSubEffect& jet, const BoardCell& cell) override {
        Jets().LandOnBoard(jet, cell.pos);
    }
    // The landing has two overloads, and the type of the cell picks one: a board cell gives a
    // place to land on, while for the sea no position is passed on.
    void OnDoubleJetEffectSubJetLand(const DoubleJetEffect&, const JetSubEffect& jet, const SeaCell&) override {
        Jets().LandAtSea(jet);
    }

    void OnColorBombAndBoostEffectKillAimTile(const ColorBombAndBoostEffect&, SimpleTile& aimTile) override {
        _colorBombAndBoostHelper.OnEffectKillAimTile(aimTile);
    }
    void OnColorBombAndBoostEffectCapturedTile(const ColorBombAndBoostEffect& effect, BoostTile& booster,
                                               int endCaptureTime) override {
        // The rules give the moment of arrival on the round's clock, in milliseconds, and the
        // helper wants the seconds that are left. With an end at 5400 and the clock at 5000, 400
        // ms remain and 0.4 is passed. The cast comes before the division, since whole numbers
        // would give 0.
        const int msToArrival = endCaptureTime - _mech->api->LevelRoundPassedTime();
        _colorBombAndBoostHelper.OnEffectCapturedTile(effect, booster, static_cast<float>(msToArrival) / 1000);
    }
    void OnColorBombAndBoostEffectBlow(const ColorBombAndBoostEffect&) override {
        _colorBombAndBoostHelper.OnEffectBlowStart();
    }
    void OnColorBombAndBombEffectSubEffectStartBlow(const ColorBombAndBoostEffect&,
                                                    const MultiBombSubEffect& blow) override {
        // Each epicentre gets its own burst, but the shake and the sound come once for the whole
        // blow: three cells give three bursts and one shake.
        for (const BoardCell* cell : blow.epicenterCells)
            PlayBoardFx(BoostTileMechGfx::Instance().bombBlow, cell->pos);
        ShakeBoard(BIG_BOMB_SHAKE);
        PlayBoardSound(SoundNames::M3BoostGemBomb);
    }

    void OnJetAndBoostEffectJetFlightStart(const JetAndBoostEffect&, GridPoint toPoint, int duration, bool) override {
        _jetAndBoostHelper.StartSubFlight(toPoint, duration);
    }
    // Board and sea landings look the same here, so both overloads end the flight in one way.
    void OnJetAndBoostEffectLand(const JetAndBoostEffect&, const BoardCell&) override { _jetAndBoostHelper.Land(); }
    void OnJetAndBoostEffectLand(const JetAndBoostEffect&, const SeaCell&) override { _jetAndBoostHelper.Land(); }

    // The helpers live as long as the view and keep the merging tile views from one report to the
    // next, so one helper can show only one combo at a time.
    DoubleLineComboMechViewHelper _doubleLineHelper;
    DoubleBombComboMechViewHelper _doubleBombHelper;
    DoubleJetComboMechViewHelper _doubleJetHelper;
    DoubleColorBombComboMechViewHelper _doubleColorBombHelper;
    LineAndBombComboMechViewHelper _lineAndBombHelper;
    JetAndBoostComboMechViewHelper _jetAndBoostHelper;
    ColorBombAndBoostComboMechViewHelper _colorBombAndBoostHelper;
};

} // namespace

REGISTER_GFX_BLOCK(ComboMechGfx);
// The class is in an unnamed namespace and cannot be named from elsewhere, so it is registered
// here, under the mech's id.
REGISTER_MECH_VIEW(ComboMechView, match3::MechId::COMBO);

} // namespace tallowby::game
