/*
 * Turns the sea battle mech's calls into ships, fireballs and sounds. Loading lays the water,
 * makes a view for each ship of the current page and joins the juggler; clearing undoes the
 * listening and the updates. Ship calls are passed to the `ShipView` found by the model's address.
 * A fireball's image is moved by `UpdateM3` from the model's own flight formula for as long as it
 * is in the map; once it is taken out, a tween or a delayed action has the duty of releasing it.
 */
#include "game/level/views/seabattle/SeaBattleMechView.h"

#include <stdexcept>

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/seabattle/SeaBattleMechGfx.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(SeaBattleMechView, match3::MechId::SEA_BATTLE);

namespace {

using match3::FireBall;
using match3::ShipType;

/// A fireball that has climbed past this row without a strike is given back.
constexpr float FIRE_BALL_LOST_ROW = -12;
/// A missed one flies on to here.
constexpr float FIRE_BALL_OUT_ROW = -30;
/// The seconds that a fireball takes for a row, as the model has it.
constexpr float FIRE_BALL_ROW_TIME = FireBall::FLY_TIME_PER_CELL / 1000.0f;
/// A struck fireball's trail fades out before the image goes back.
constexpr float STRUCK_FIRE_BALL_LIFETIME = 0.2f;
/// The blow shows a little above where the fireball was.
constexpr float BLOW_RAISE = 0.5f;

// The weight of one half row in a sorting order. It has to stay above the highest column, or a
// ship far to the right would cover one that ends lower.
constexpr int ROW_ORDER_STEP = 200;
// Stands where a ship's column would, so it tops the row only while the ships there start left of
// this column.
constexpr int MAX_ORDER_IN_ROW = 10;

void PlaySound(SoundNames name, float volume, int maxSources) {
    GameAudioController::Instance().PlayM3Sfx(name, false, volume, audio::FadingType::None, maxSources);
}

} // namespace

// When two hit areas hold the point and the bottoms are equal, the first in the map stays, and the
// map is ordered by address.
const match3::Ship* SeaBattleMechView::GetShipByTapPoint(match3::GridPoint tapPoint) const {
    const match3::Ship* found = nullptr;
    for (const auto& [ship, view] : _shipViewsByModel)
        if (TestShipHitArea(*ship, tapPoint) && (!found || ship->rect.BottomRow() > found->rect.BottomRow()))
            found = ship;
    return found;
}

match3::GridPoint SeaBattleMechView::GetShipHitAreaCenterPoint(const match3::Ship& ship) {
    // A big ship at row 4 and column 2 has its centre at row 4 - 0.5 + 0.875 = 4.375 and column 2
    // + 0.25 + 1.25 = 3.5.
    const match3::GridRectF area = GetShipHitArea(ship.type, ship.rect.colCount);
    return {ship.rect.Row() + area.row + area.rowCount / 2,
            static_cast<float>(ship.rect.col) + area.col + area.colCount / 2};
}

match3::GridRectF SeaBattleMechView::GetShipHitArea(ShipType type, int sizeParam) {
    switch (type) {
    case ShipType::Big: return {-0.5f, 0.25f, 1.75f, 2.5f};
    case ShipType::Medium: return {-0.25f, 0.125f, 1.125f, 1.75f};
    // The length matters for this kind alone: five columns give a width of 4.5, which leaves a
    // quarter of a column free at each end.
    case ShipType::Long: return {-0.5f, 0.25f, 1, static_cast<float>(sizeParam) - 0.5f};
    case ShipType::Dummy: return {0, 0, 0.5f, 1};
    }
    throw std::out_of_range("type");
}

bool SeaBattleMechView::TestShipHitArea(const match3::Ship& ship, match3::GridPoint point) {
    const match3::GridRectF area = GetShipHitArea(ship.type, ship.rect.colCount);
    const match3::GridRectF moved{ship.rect.Row() + area.row, static_cast<float>(ship.rect.col) + area.col,
                                  area.rowCount, area.colCount};
    return moved.HasPoint(point);
}

int SeaBattleMechView::GetBuildingSortingOrder(const match3::Ship& ship) {
    // Rows are counted in halves. A ship with `dblRow` 6, `dblRowCount` 3 and column 2 gets 200 *
    // 9 + 2 = 1802, and one that ends half a row lower gets at least 2000.
    return ROW_ORDER_STEP * (ship.rect.dblRow + ship.rect.dblRowCount) + ship.rect.col;
}

int SeaBattleMechView::GetBuildingSortingMaxOrderInRow(const match3::Ship& ship) {
    return ROW_ORDER_STEP * (ship.rect.dblRow + ship.rect.dblRowCount) + MAX_ORDER_IN_ROW;
}

float SeaBattleMechView::GetFireBallRow(const FireBall& fireBall, float time) {
    // The clamp holds the fireball at its spawn row during the delay. After it, rows fall as the
    // ball climbs: from row 8, three cell times later, it is at row 5.
    const float flightTime = std::max(time - static_cast<float>(fireBall.spawnTime + FireBall::FLY_TIME_DELAY), 0.0f);
    return fireBall.spawnPoint.row - flightTime / FireBall::FLY_TIME_PER_CELL;
}

void SeaBattleMechView::PerformLoad() {
    _mech->listener = this;
    _fxLayer = Match3ScreenCore::Layers().explosion.fx;
    SeaBattleMechGfx& gfx = SeaBattleMechGfx::Instance();
    for (const match3::BoardCell* cell : _mech->ZoneCells()) {
        // Every other column is mirrored, so that the water does not repeat.
        M3GfxImage& water = gfx.cellElement.GetInstance(Match3ScreenCore::Layers().fixBack,
                                                        BoardView::GetLocalPosition(cell->pos, 0.25f, 0.5f));
        water.Display().SetLocalScale({1, cell->pos.col % 2 == 0 ? -1 : 1, 1});
    }
    AddShipViews();
    M3Juggler::Add(this);
}

void SeaBattleMechView::PerformClear() {
    M3Juggler::Remove(this);
    _mech->listener = nullptr;
    // Fireball images still in the air are not released here; the map just lets go of them.
    DisposeShipViews();
    _fireBallViewsByModel.clear();
}

// Keeps each climbing fireball where the model's flight is at this moment.
void SeaBattleMechView::UpdateM3() {
    const float time = M3EngineUpdater::Instance().passedTime;
    // Entries are erased on the way, so the iterator is moved by hand: `erase` gives the next one.
    for (auto entry = _fireBallViewsByModel.begin(); entry != _fireBallViewsByModel.end();) {
        const auto& [fireBall, image] = *entry;
        // Still waiting at its spawn point, where `OnFireBallAdded` put the image.
        if (time - static_cast<float>(fireBall->spawnTime) < FireBall::FLY_TIME_DELAY) {
            ++entry;
            continue;
        }
        const float row = GetFireBallRow(*fireBall, time);
        // Rows above the board are negative. With the entry gone, a later `OnFireBallRemoved` for
        // this ball finds nothing and returns, so the image is not released twice.
        if (row < FIRE_BALL_LOST_ROW) {
            image->Release();
            entry = _fireBallViewsByModel.erase(entry);
            continue;
        }
        image->Display().SetLocalPosition(BoardView::GetLocalPosition(row, fireBall->spawnPoint.col));
        ++entry;
    }
}

void SeaBattleMechView::OnShipHpChanged(const match3::Ship& targetShip, const match3::SeaCell& hitCell,
                                        match3::SeaBattleHitType hitType) {
    // `at` throws for a ship without a view, so the model may report hits only on ships of the
    // page that is shown.
    _shipViewsByModel.at(&targetShip)->ShowDamage(hitCell, hitType);
    PlaySound(SoundNames::M3PvpHit, 1, 1);
    // Two splashes follow the hit, the second one quieter. They are plain sounds that hold no
    // view, so a page switch in between does not matter to them.
    M3TimeLineScheduler::AddAction(0.9f, [] { PlaySound(SoundNames::M3PvpWaterDrop, 1, 2); });
    M3TimeLineScheduler::AddAction(1.4f, [] { PlaySound(SoundNames::M3PvpWaterDrop, 0.8f, 2); });
}

void SeaBattleMechView::OnShipDestroyed(const match3::Ship& targetShip) {
    _shipViewsByModel.at(&targetShip)->ShowDestroy();
    PlaySound(SoundNames::M3PvpShipDestroy, 1, 1);
}

void SeaBattleMechView::OnFireBallAdded(const FireBall& fireBall) {
    SeaBattleMechGfx& gfx = SeaBattleMechGfx::Instance();
    const Vec3 spawnPoint = BoardView::GetLocalPosition(fireBall.spawnPoint);
    M3GfxImage& image = gfx.GetFireBall(fireBall.colorId, _fxLayer, spawnPoint);
    _fireBallViewsByModel[&fireBall] = &image;
    Node& display = image.Display();
    // The ball pops out of nothing: up to 1.2 in 0.09 s, then back to 1 in 0.075 s. Only the scale
    // is tweened, so `UpdateM3` can move the image meanwhile.
    display.SetLocalScale(0);
    // A pooled image's trail may still hold points of its last flight, which would draw a streak
    // to the new spawn point.
    if (const Ref<TrailRenderer> trail = display.Child(1)->Get<TrailRenderer>())
        trail->Clear();
    gfx.fireBallSpawn[fireBall.colorId].PlayAt(_fxLayer, spawnPoint);
    M3TweenManager::GetNewSequence()
        .Append(tween::Scale(display, 1.2f, 0.09f).SetEase(Ease::Linear))
        .Append(tween::Scale(display, 1, 0.075f).SetEase(Ease::Linear));
}

void SeaBattleMechView::OnFireBallRemoved(const FireBall& fireBall, bool shipDetected) {
    // One given back above the board has no image left.
    const auto entry = _fireBallViewsByModel.extract(&fireBall);
    if (!entry)
        return;
    // Out of the map by now, so `UpdateM3` no longer moves or releases the image, and the branch
    // below has it to itself.
    M3GfxImage& image = *entry.mapped();
    if (!shipDetected)
        return FlyBallOutBoard(fireBall, image);

    // Hides the ball at once but leaves the rest of the image on, so that the trail can fade until
    // the release.
    image.Display().Child(0)->SetActive(false);
    SeaBattleMechGfx::Instance().fireBallDamage.PlayAt(_fxLayer,
                                                       image.Display().LocalPosition() + Vec3(0, BLOW_RAISE, 0));
    M3TimeLineScheduler::AddAction(STRUCK_FIRE_BALL_LIFETIME, [&image] { image.Release(); });
}

// The next page's ships sail in where the last page's wrecks lay.
void SeaBattleMechView::OnSeaBattlePageSwitchStarted() {
    // The old views have to go first, since disposing empties the whole map and would take new
    // ones with it.
    DisposeShipViews();
    AddShipViews();
}

void SeaBattleMechView::AddShipViews() {
    for (const match3::Ship* ship : _mech->CurrentShips()) {
        auto view = std::make_unique<ShipView>(*ship, *_mech->api);
        view->SetSortingOrder(GetBuildingSortingOrder(*ship));
        view->SetMaxRowOrder(GetBuildingSortingMaxOrderInRow(*ship));
        _shipViewsByModel.emplace(ship, std::move(view));
    }
}

void SeaBattleMechView::DisposeShipViews() {
    for (auto& [ship, view] : _shipViewsByModel) {
        view->Dispose();
        // Moved, not destroyed: a sinking ship's delayed wave change holds a bare pointer to its
        // view and may still run.
        _formerShipViews.push_back(std::move(view));
    }
    // The moves have left null views behind, so the entries must not outlive the loop.
    _shipViewsByModel.clear();
}

// On at the same speed, to far above the board.
void SeaBattleMechView::FlyBallOutBoard(const FireBall& fireBall, M3GfxImage& image) const {
    // The row is worked out afresh, because the image may stand where an earlier frame left it.
    // The same row sets the duration: from row 2 there are 32 rows to go, so the tween takes 32
    // row times.
    const float row = GetFireBallRow(fireBall, M3EngineUpdater::Instance().passedTime);
    const float col = fireBall.spawnPoint.col;
    image.Display().SetLocalPosition(BoardView::GetLocalPosition(row, col));
    const float endY = BoardView::GetLocalPosition(FIRE_BALL_OUT_ROW, col).y;
    M3TweenManager::AddTween(tween::LocalMoveY(image.Display(), endY, (row - FIRE_BALL_OUT_ROW) * FIRE_BALL_ROW_TIME))
        .SetEase(Ease::Linear)
        .OnComplete([&image] { image.Release(); });
}

} // namespace tallowby::game
