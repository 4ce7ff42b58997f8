#pragma once

#include <vector>

#include "game/app/audio/SoundNames.h"
#include "game/app/screens/ScreenParams.h"
#include "game/meta/island/IslandViewer.h"
#include "game/meta/mini/MetaScreenRewardRandomizer.h"
#include "platform/scene/Node.h"

namespace tallowby::assets {
class IAssetFactory;
}
namespace tallowby::audio {
class AudioDatabase;
}

namespace tallowby::game {

class IslandMarker;
class MetaScreenUi;

/// A level played on an opponent's island instead of a board: a marker stands over each decor, and the player has
/// three turns to tap them for coins. There is no way out but through.
class BaseMetaScreen : public BaseScreen {
public:
    static constexpr int DEFAULT_TURN_COUNT = 3;

    /// The location's decors, each at a random grade below its last.
    static std::vector<DecorLoadData> RandomizeDecors(int locationId);

    bool IsReadyForInteraction() const { return _isReadyForInteraction; }
    /// Null between visits, as is the interface.
    const LibPtr<LevelMetaLibItem>& TargetLevelLibItem() const { return _params.levelToPlay; }
    const Ref<MetaScreenUi>& Ui() const { return _ui; }

    void OnEscapeButtonClick() override {}
    /// Once the last turn has been taken, pays its prizes and ends the level, whatever is still being shown.
    void SettleBeforeQuit() override;

    Event<> onReadyForInteraction;

protected:
    /// What sets one meta screen's assets apart.
    struct Assets {
        const char* audioBundle;
        const char* audioDatabase;
        const char* ui;
        const char* marker;
        MusicNames music;
    };

    BaseMetaScreen(std::string_view name, Assets assets) : BaseScreen(name), _assets(assets) {}

    /// The island, the interface and the markers are there.
    virtual void OnLoaded() = 0;
    virtual MetaScreenRewardRandomizer CreateRandomizer(int minCoins, int maxCoins, int markerCount) const = 0;
    /// Not called in debug mode.
    virtual void LogStart() const = 0;
    /// Ends when the player may tap.
    virtual Task<> PlayStart() = 0;
    /// One turn. The markers are locked, and the tapped one already counts as used.
    virtual Task<> AnimateClick(int id, MetaScreenRewardRandomizer::DecorData prize) = 0;
    /// The coins that a turn's prize adds to the earned money.
    virtual int PrizeCoins(const MetaScreenRewardRandomizer::DecorData& prize) const = 0;
    /// The reward event of a settled level.
    virtual void LogReward(const Drop& drop) const = 0;

    void PerformBeginDisplaying() override;
    void PerformUnload() override;

    bool IsUsed(int id) const;
    void SetMarkersLocked(bool locked);
    /// Gives the player the coins won and ends the level; answers them as a drop.
    Drop Settle();
    /// The drop window, and then the main screen.
    static void ShowReward(Drop drop);
    /// Cancelled at the end of the visit.
    CancellationToken Token() const { return _visit.Token(); }

    IslandViewer _viewer;
    std::vector<Ref<IslandMarker>> _markers;
    int _turnsLeft = 0;
    int _earnedMoney = 0;

private:
    Task<> PerformInitAsync(CancellationToken token) override;
    Task<> PerformLoadAsync(ScreenParams params, CancellationToken token) override;
    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformEndDisplaying() override;
    void PerformDispose() override;

    void CreateMarkers();
    Task<> BecomeReady();
    void OnMarkerClicked(int id);

    Assets _assets;
    std::shared_ptr<assets::IAssetFactory> _audioFactory;
    std::shared_ptr<audio::AudioDatabase> _audioDatabase;
    MetaParamsForLoad _params;
    Ref<MetaScreenUi> _ui;
    MetaScreenRewardRandomizer _randomizer;
    std::vector<int> _usedIds;
    int _turnCount = 0;
    bool _isSettled = false;
    bool _isReadyForInteraction = false;
    CancellationSource _visit;
};

} // namespace tallowby::game
