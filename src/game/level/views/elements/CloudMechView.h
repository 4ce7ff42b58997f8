#pragma once

#include <map>

#include "game/level/clock/M3Juggler.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "match3/elements/cloud/CloudMech.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::match3 {
class GravityMoveProcess;
}

namespace tallowby::game {

/// Two shapes of cloud, each made of puffs whose pictures the model picks.
class CloudMechGfx final : public MechGfx<CloudMechGfx> {
public:
    M3GfxAnimation& GetElement(bool firstVariant, const Ref<Node>& parent) {
        return (firstVariant ? _elementPoolVer1 : _elementPoolVer2).GetInstance(parent);
    }
    /// Its main picture and its puffs.
    void SetImages(M3GfxAnimation& element, const match3::CloudLook& look) const;

    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Cloud_destroy"), 1};

private:
    ByAnimatorM3GfxAnimationPool _elementPoolVer1{GetPrefab("Cloud_Element_1")};
    ByAnimatorM3GfxAnimationPool _elementPoolVer2{GetPrefab("Cloud_Element_2")};
    const Sprites _mainCloudSprites = GetSprites("main_cloud_", 1, match3::CloudLook::MAIN_SPRITE_COUNT);
    const Sprites _cloudSprites = GetSprites("cloud_", 1, match3::CloudLook::PUFF_SPRITE_COUNT);
};

/// One cloud.
class CloudView {
public:
    CloudView(const match3::CloudMech& mech, const match3::BoardCell& cell);
    CloudView(const CloudView&) = delete;
    CloudView& operator=(const CloudView&) = delete;
    ~CloudView();

    /// Stirs, unless it is stirring already.
    void TryPlayFailAnim();
    /// Bursts; the cloud is gone at once.
    void Destroy();

private:
    void PlayIdle();

    const match3::BoardCell& _viewCell;
    M3GfxAnimation* _mainAnim = nullptr;
    bool _failAnimPlayed = false;
};

/// Covers cells with clouds above the tiles; a tile that falls through one makes it stir.
class CloudMechView final : public MechView<match3::CloudMech>,
                            public Singleton<CloudMechView>,
                            private match3::ICloudMechListener,
                            private IM3Updatable {
public:
    void OnGravityMoveProcessStarted(const match3::GravityMoveProcess& process);
    void OnGravityMoveProcessFinished(const match3::GravityMoveProcess& process);

private:
    void PerformLoad() override;
    void PerformClear() override;
    void OnCloudElementDestroyed(match3::BoardCell& cell) override;
    void UpdateM3() override;

    std::map<const match3::BoardCell*, std::unique_ptr<CloudView>> _viewsByCell;
    /// The tiles on their way down, by their fall.
    std::map<const match3::GravityMoveProcess*, const match3::Tile*> _failTails;
    Subscription _fallStarted;
    Subscription _fallFinished;
};

} // namespace tallowby::game
