#pragma once

#include <functional>

#include "game/app/curtains/CurtainsManager.h"
#include "game/app/screens/BaseScreenManager.h"
#include "game/app/screens/ScreenParams.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// The game's screen manager. Every change of screen goes through one of its named switches, which return at once;
/// one asked for while another runs is refused. It also passes the back key on to the current screen.
class ScreenManager final : public BaseScreenManager, public Singleton<ScreenManager> {
public:
    using Factory = std::function<std::shared_ptr<BaseScreen>(std::string_view name)>;

    explicit ScreenManager(Factory factory) : _factory(std::move(factory)) {}

    void SwitchToMainScreen(bool fromIslandPreview = false, std::optional<Drop> drop = {});
    void SwitchToMatch3Screen(LibPtr<LevelLibItem> levelToPlay, std::vector<BoostType> startBoosts, bool debugMode,
                              ReplayPtr replay);
    void SwitchToMatch3TimeScreen(LibPtr<LevelTimeLibItem> levelToPlay, bool debugMode, ReplayPtr replay);
    void SwitchToMatch3PvpScreen(LibPtr<LevelLibItem> levelToPlay, AvatarNicknameManager::PairData opponent,
                                 std::vector<BoostType> startBoosts, bool debugMode, ReplayPtr replay);
    void SwitchToIslandPreviewScreen(int locationId, std::vector<DecorLoadData> decors);
    void SwitchToTreasureSearchScreen(LibPtr<LevelMetaLibItem> levelToPlay, int locationId, std::string nickname,
                                      bool debugMode);
    void SwitchToAttackIslandScreen(LibPtr<LevelMetaLibItem> levelToPlay, int locationId, std::string nickname,
                                    bool debugMode);

    // Start-up: the first screen is loaded behind the loading screen, and then swapped in.
    Task<> PreSwitchToMainScreen();
    Task<> PreSwitchToMatch3Screen(LibPtr<LevelLibItem> levelToPlay);
    void SwitchOutFromLoadingScreen(bool skipStartLevel);

private:
    void PerformInit() override;
    void PerformStart() override;
    std::shared_ptr<BaseScreen> CreateScreen(std::string_view name) override { return _factory(name); }
    Task<> PerformShowCurtainsAsync() override;
    Task<> PerformHideCurtainsAsync() override;
    void OnCurrentScreenChanged() override;
    void OnScreenLoaded() override;
    Destination FallbackScreen() const override;
    void OnFellBack() override;
    void PerformDispose() override;

    void Switch(std::string_view target, ScreenParams params,
                CurtainsManager::Type curtains = CurtainsManager::Type::Combo);
    Task<> TrackEscapeButton(CancellationToken token);

    Factory _factory;
    CancellationSource _trackEscapeCancellation;
};

/// Holds one of the screen manager's non-interface interaction locks for as long as it exists.
class [[nodiscard]] NonUiInteractionLock {
public:
    NonUiInteractionLock() { _manager->AddNonUiInteractionLock(); }
    NonUiInteractionLock(const NonUiInteractionLock&) = delete;
    NonUiInteractionLock& operator=(const NonUiInteractionLock&) = delete;
    ~NonUiInteractionLock() {
        if (_manager)
            Guarded([this] { _manager->RemoveNonUiInteractionLock(); });
    }

private:
    Ref<ScreenManager> _manager = ScreenManager::Instance();
};

} // namespace tallowby::game
