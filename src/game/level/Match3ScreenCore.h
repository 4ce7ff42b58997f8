#pragma once

#include "game/analytics/IRunningLevel.h"
#include "game/app/ReplayPtr.h"
#include "game/data/library/LibraryFwd.h"
#include "game/level/IslandLevelRound.h"
#include "game/level/Match3ScreenScene.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::match3 {
class IFinishMechListener;
}

namespace tallowby::platform {
class Texture;
}

namespace tallowby::game {

class BaseScreen;
struct IM3LevelLibItem;

/// What outlives any one level screen: the level scene, the round with its view and clock, and the level in play.
/// The screens take it through a level's steps; everyone else reads from it.
class Match3ScreenCore final : public Object, public Singleton<Match3ScreenCore>, private IRunningLevel {
public:
    using Singleton<Match3ScreenCore>::Instance;
    using Singleton<Match3ScreenCore>::TryInstance;

    Match3ScreenCore();
    ~Match3ScreenCore() override;

    // Both throw until a level screen has been initialised.
    static Match3ScreenScene& Scene() { return *Instance()._scene; }
    static const BoardLayers& Layers() { return Scene().boardLayers; }
    /// Safe without a core.
    static bool IsM3ScreenWorking();

    IslandLevelRound& LevelRound() { return _levelRound; }
    /// Null between levels.
    const std::shared_ptr<match3::Level>& Level() const { return _level; }
    const LibPtr<IM3LevelLibItem>& TargetLevelLibItem() const { return _targetLevelLibItem; }
    /// Started from the developer tools: nothing is spent, won or reported.
    bool DebugMode() const { return _debugMode; }
    const ReplayPtr& Replay() const { return _replay; }
    /// The board has slid into place.
    bool IsReadyForInteraction() const { return _isReadyForInteraction; }

    /// Asks the player whether to quit, if the round allows it now.
    void TryQuitLevelRound();

    // The steps of a level, in order.
    /// Loads the scene the first time.
    Task<> TryPerformInitAsync(CancellationToken token);
    void SetCurrentM3Screen(BaseScreen& screen, match3::IFinishMechListener& finishListener);
    void LoadScreenParams(LibPtr<IM3LevelLibItem> levelToPlay, bool debugMode, ReplayPtr replay);
    /// Spends the start boosters, unless a replay brings its own.
    Task<> LoadLevel(std::vector<BoostType> startBoosts, CancellationToken token);
    void LoadLevelRound();
    void LoadGfx();
    void LoadLevelRoundView();
    void StartEngine();
    void DispatchIsReadyForInteraction();
    /// Plays the level again in place, with another seed. Never call it from inside the round's update.
    void SoftRestartLevel(const std::vector<BoostType>& startBoosts);
    /// After a load or restart that failed: gives the start boosters back and ends the player's round at no cost.
    void RollBackLoad();
    /// Copes with a load that stopped at any step.
    void Unload();

    Event<> readyForInteractionEvent;

private:
    struct Systems;

    State RunningLevelState() const override;
    int DrawNewSeed() const;
    void PrepareLevel(int seed, const std::vector<BoostType>& startBoosts);
    void SpendStartBoost(BoostType boostType);

    Ref<Match3ScreenScene> _scene;
    std::shared_ptr<match3::Level> _level;
    IslandLevelRound _levelRound;
    /// Null until the scene has been loaded.
    std::unique_ptr<Systems> _systems;

    Ref<BaseScreen> _currentM3Screen;
    match3::IFinishMechListener* _finishListener = nullptr;
    LibPtr<IM3LevelLibItem> _targetLevelLibItem;
    bool _debugMode = false;
    ReplayPtr _replay;
    bool _isReadyForInteraction = false;
    /// The textures of the pictures decoded ahead for this level, kept until it ends.
    std::vector<std::shared_ptr<Texture>> _decodedAhead;

    // What the latest load took from the player.
    std::vector<BoostType> _takenBoosts;
    bool _startedPlayerRound = false;
};

} // namespace tallowby::game
