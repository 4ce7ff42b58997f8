#pragma once

#include <map>
#include <span>
#include <vector>

#include "game/app/screens/ScreenParams.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class SceneDecor;
struct SceneFactories;

/// Knows the decors of every loaded location, and which location is the current one.
class SceneDecorController final : public Singleton<SceneDecorController> {
public:
    /// The location's decors at the grades that the player has built, in the library's order.
    static std::vector<DecorLoadData> GetPlayerDecors(int locationId);

    /// 0 for none.
    int CurrentLocationId() const { return _currentLocationId; }
    /// In scene order. Throws when no location is current.
    const std::vector<Ref<SceneDecor>>& CurrentSceneDecors() const;
    /// Empty when the scene has no such decor; that its location is not loaded is also logged.
    Ref<SceneDecor> FindDecor(const DecorLibItem& decorLibItem) const;

    /// Registers the decors and builds each at its grade in `decors`, or else at the nearest grade that it has.
    void InitLocation(const std::vector<Ref<SceneDecor>>& sceneDecors, int locationId,
                      std::span<const DecorLoadData> decors, const SceneFactories& factories);
    void LoadLocation(int locationId) { _currentLocationId = locationId; }
    /// Afterwards no location is current, unless this one was not registered.
    void ClearLocation(int locationId);

private:
    int _currentLocationId = 0;
    std::map<int, std::vector<Ref<SceneDecor>>> _sceneDecorSetsByLocationId;
};

} // namespace tallowby::game
