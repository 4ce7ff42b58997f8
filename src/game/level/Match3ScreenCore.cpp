/*
 * Takes one level at a time through its life: scene, level data, round, graphics, view and clock,
 * and back down again. The scene and Systems are made once and reused, while _level, the round's
 * contents and the launch parameters belong to one visit. The screen calls the steps in the
 * header's order, since later ones rely on what earlier ones left in the members. Boosters and the
 * round start charged to the player are noted in _takenBoosts and _startedPlayerRound, so that
 * RollBackLoad can undo them.
 */
#include "game/level/Match3ScreenCore.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/screens/BaseScreen.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/LevelRoundView.h"
#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/provider/LevelProvider.h"
#include "match3/boosters/StartBoostLevelMech.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/Level.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/Replay.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/input/InputActions.h"
#include "platform/Engine.h"
#include "platform/bundles/Bundle.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"

namespace tallowby::game {
namespace {

constexpr const char* SCENE_NAME = "Match3";
/// Atlases that a level's busiest moments show first: a colour bomb or magic time, the victory banner, the win
/// window. Decoding one of their pictures would hold up the frame that first shows it by tens of milliseconds.
constexpr std::array<const char*, 3> ATLASES_DECODED_AHEAD{"booster-effects", "overlay-art", "level-window-crests"};

} // namespace

// Held apart so that it can be built only after the scene is loaded. The members are destroyed in
// reverse order, so the updater goes first and the graphics outlast the view.
struct Match3ScreenCore::Systems {
    explicit Systems(match3::LevelRound& round) : roundView(round), updater(round) {}

    M3Gfx gfx;
    LevelRoundView roundView;
    M3EngineUpdater updater;
};

Match3ScreenCore::Match3ScreenCore() {
    match3::M3Exception::currentLevelRound = &_levelRound;
}

Match3ScreenCore::~Match3ScreenCore() {
    // The pointer must not outlive the round, which is destroyed after this body.
    match3::M3Exception::currentLevelRound = nullptr;
    if (_scene)
        World::Instance().UnloadScene(SCENE_NAME);
}

bool Match3ScreenCore::IsM3ScreenWorking() {
    const Match3ScreenCore* core = TryInstance();
    return core && core->_currentM3Screen && core->_currentM3Screen->IsWorking();
}

void Match3ScreenCore::TryQuitLevelRound() {
    if (!_isReadyForInteraction)
        return;
    if (const match3::MechApi& api = _levelRound.Api(); api.finishMech->ReportedReason() || !api.IsQuitActionAllowed())
        return;
    WindowManager::Instance().OpenQuitLevelWindow([this](bool quitConfirmed) {
        if (quitConfirmed)
            _levelRound.TryTriggerInputAction(match3::QuitAction());
    });
}

Task<> Match3ScreenCore::TryPerformInitAsync(CancellationToken token) {
    if (_systems)
        co_return;
    const auto scene = co_await GameAssetsController::Instance().MainM3().GetAsync<Template>(SCENE_NAME, false, token);
    // Checked on the template, before anything enters the world. A throw here leaves _systems
    // null, so the next call tries again from the start.
    if (!scene->Root().GetInChildren<Match3ScreenScene>())
        throw std::runtime_error(fmt::format("Match3ScreenScene component not found in loaded scene '{}'", SCENE_NAME));

    _scene = World::Instance().LoadScene(*scene)->GetInChildren<Match3ScreenScene>();
    BaseM3GoPool::container = _scene->poolContainer;
    // Assigned last, because a non-null _systems is what marks the initialisation as done.
    _systems = std::make_unique<Systems>(_levelRound);
}

void Match3ScreenCore::SetCurrentM3Screen(BaseScreen& screen, match3::IFinishMechListener& finishListener) {
    _currentM3Screen = screen;
    _finishListener = &finishListener;
    _isReadyForInteraction = false;
    // Notes from an earlier visit would make RollBackLoad return boosters that this one never
    // took.
    _takenBoosts.clear();
    _startedPlayerRound = false;
}

void Match3ScreenCore::LoadScreenParams(LibPtr<IM3LevelLibItem> levelToPlay, bool debugMode, ReplayPtr replay) {
    _targetLevelLibItem = std::move(levelToPlay);
    _debugMode = debugMode;
    _replay = std::move(replay);
}

Task<> Match3ScreenCore::LoadLevel(std::vector<BoostType> startBoosts, CancellationToken token) {
    // Errors of the load itself name the level too.
    match3::M3Exception::currentLevelInfo = fmt::format("id{}", _targetLevelLibItem->id);
    _level = co_await LevelProvider::Instance().GetLevel(_targetLevelLibItem, token);
    _level->levelId = _targetLevelLibItem->id;
    if (_replay) {
        // A replay repeats its recorded seed, and the empty booster list keeps the player's stock
        // untouched.
        PrepareLevel(_replay->randomSeed, {});
        _level->replay.LoadForPlayback(_replay);
    } else {
        PrepareLevel(DrawNewSeed(), startBoosts);
        _level->replay.LoadForRecord();
    }
}

void Match3ScreenCore::LoadLevelRound() {
    // Throws before the player's round is started, so a rollback then has only the boosters to
    // return.
    if (const int code = _levelRound.Load(*_level); code != match3::BaseLevelLoadingResultCode::OK)
        throw std::runtime_error("level round loading error: " +
                                 match3::BaseM3::Instance()->GetLoadingResultMessageByCode(code));
    _levelRound.Api().finishMech->listener = _finishListener;
    if (_debugMode)
        return;
    Player::Instance().Level().StartCurrentLevelRound();
    _startedPlayerRound = true;
    AnalyticsService::LogEvent(StartLevelEvent(*_targetLevelLibItem));
}

void Match3ScreenCore::LoadGfx() {
    // While the level loads, so that the decoding is over before the player can play.
    if (_decodedAhead.empty())
        for (const char* name : ATLASES_DECODED_AHEAD)
            if (const auto atlas = Bundle::LoadFromAny<SpriteAtlas>(name))
                for (const auto& sprite : atlas->sprites)
                    if (sprite && sprite->texture &&
                        std::ranges::find(_decodedAhead, sprite->texture) == _decodedAhead.end()) {
                        // Sprites of an atlas can share a texture; five sprites on one texture
                        // cause one decoding. The list also keeps the textures alive.
                        _decodedAhead.push_back(sprite->texture);
                        Engine::Instance().DecodeAhead(*sprite->texture);
                    }
    _systems->gfx.TryInitBlocks();
    _systems->gfx.Populate(_levelRound);
    TilesView::Instance().PopulateGfx(_levelRound);
}

void Match3ScreenCore::LoadLevelRoundView() {
    _systems->roundView.Load();
    _systems->roundView.DeactivateInteractions();
}

void Match3ScreenCore::StartEngine() {
    _systems->updater.Start();
}

void Match3ScreenCore::DispatchIsReadyForInteraction() {
    // Set before the event, so that its handlers already see IsReadyForInteraction as true.
    _isReadyForInteraction = true;
    readyForInteractionEvent.Invoke();
}

void Match3ScreenCore::SoftRestartLevel(const std::vector<BoostType>& startBoosts) {
    _isReadyForInteraction = false;
    _takenBoosts.clear();
    _startedPlayerRound = false;
    _systems->roundView.Clear(false);
    // Follows the view, which refers to the round, and must precede PrepareLevel: this Clear
    // resets boostSpendOccured, and spending the start boosters sets it again.
    _levelRound.Clear();
    _systems->updater.Clear();

    PrepareLevel(DrawNewSeed(), startBoosts);
    LoadLevelRound();
    LoadLevelRoundView();
}

void Match3ScreenCore::RollBackLoad() {
    _systems->updater.Stop();
    // The list is emptied as it is taken, so a second rollback gives nothing back twice. Each
    // entry adds one to its booster's count.
    for (const BoostType boostType : std::exchange(_takenBoosts, {}))
        Player::Instance().Boosts().ChangeData(boostType, 1);
    if (std::exchange(_startedPlayerRound, false))
        Player::Instance().Level().FinishStandardLevel(false);
}

void Match3ScreenCore::Unload() {
    _systems->roundView.Clear(true);
    _systems->updater.Stop();
    _systems->updater.Clear();
    _isReadyForInteraction = false;
    _decodedAhead.clear();
    // The round was loaded from *_level, so it is cleared while the level still exists.
    Guarded([this] { _levelRound.Clear(); });
    _level = nullptr;
    match3::M3Exception::currentLevelInfo.clear();

    _scene->SetBoardVisible(false);
    _scene->board->SetLocalPosition(Vec3(0));
    _scene->movieCamera->GetNode().SetActive(false);
    LoadScreenParams(nullptr, false, nullptr);
    _currentM3Screen = nullptr;
    _finishListener = nullptr;
    GameAudioController::Instance().UnloadClipsFromDatabase(GameAssetsController::Instance().M3AudioDatabase());
}

IRunningLevel::State Match3ScreenCore::RunningLevelState() const {
    return {_level.get(), _level ? &_levelRound : nullptr, _levelRound.boostSpendOccured};
}

int Match3ScreenCore::DrawNewSeed() const {
    // Draws again when the seed equals the level's current one, so a restart never reuses it. With
    // a current seed of 5, a drawn 5 is thrown away. _level must be set.
    for (;;)
        if (const int seed = Random::Shared().Range(1, std::numeric_limits<int>::max()); seed != _level->randomSeed)
            return seed;
}

void Match3ScreenCore::PrepareLevel(int seed, const std::vector<BoostType>& startBoosts) {
    _level->LoadRandomSeed(seed);
    auto& levelMech = _level->GetMech<match3::StartBoostLevelMech>();
    // A soft restart reuses the level object, so the boosters of the last attempt have to go
    // first.
    levelMech.ClearStartBoosts();
    for (const BoostType boostType : startBoosts) {
        // Debug mode still enables the booster but spends and logs nothing.
        if (!_debugMode)
            SpendStartBoost(boostType);
        levelMech.EnableStartBoost(
            static_cast<match3::StartBoostType>(BoostLibrary::GetM3StartBoostTypeByLibBoostType(boostType)));
    }
}

void Match3ScreenCore::SpendStartBoost(BoostType boostType) {
    BoostsController& boosts = Player::Instance().Boosts();
    // Only boosters that really leave the stock are noted for RollBackLoad: with 2 in stock, one
    // is left and a rollback makes it 2 again. An unlimited one changes no count, yet is still
    // logged and marks the round.
    if (!boosts.IsBoostUnlimited(boostType) && boosts.GetCount(boostType) > 0) {
        boosts.ChangeData(boostType, -1);
        _takenBoosts.push_back(boostType);
    }
    AnalyticsService::LogEvent(BoostSpendEvent(*_targetLevelLibItem, LevelEvent::PlaceType::StartLevel));
    _levelRound.boostSpendOccured = true;
}

} // namespace tallowby::game
