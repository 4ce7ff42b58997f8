#pragma once

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "game/level/views/elements/ElementViews.h"
#include "match3/elements/orangebox/OrangeBoxMech.h"

namespace tallowby::game {

/// The crate of oranges, its cover, a flying orange and the crate's burst.
class OrangeBoxMechGfx final : public MechGfx<OrangeBoxMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }

    ByActivationM3GfxAnimationPool destroyCoverFx{GetPrefab("OrangeBox_cover_destroy"), 2};
    ByActivationM3GfxAnimationPool orangeFlyFx{GetPrefab("OrangeBox_Fly"), 2};
    ByActivationM3GfxAnimationPool boxBlowFx{GetPrefab("OrangeBox_blow"), 2};

private:
    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("OrangeBox_Element")};
};

/// One crate: its cover comes off first, then the oranges fly out one by one, and the last bursts it.
class OrangeBoxView {
public:
    explicit OrangeBoxView(const match3::OrangeBox& box);
    OrangeBoxView(const OrangeBoxView&) = delete;
    OrangeBoxView& operator=(const OrangeBoxView&) = delete;
    ~OrangeBoxView();

    void CoverOff();
    /// One orange fewer.
    void Damage();

private:
    void PlayDamage();
    void PlayDestroy();

    const match3::OrangeBox& _box;
    /// Null after the burst.
    M3GfxAnimation* _mainAnim = nullptr;
    Ref<Node> _cover;
    /// In the order in which they leave.
    std::vector<Ref<Node>> _orangesByPriority;
};

/// Shows the orange boxes.
class OrangeBoxMechView final : public MechView<match3::OrangeBoxMech>, private match3::IOrangeBoxMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnOrangeBoxCoverDestroyed(const match3::OrangeBox& box) override;
    void OnOrangeBoxOrangeCountChanged(const match3::OrangeBox& box) override;
    void OnOrangeBoxDestroyed(const match3::OrangeBox& box) override;

    /// A burst box keeps its entry, without a crate, until the round is cleared.
    ElementViews<match3::OrangeBox, OrangeBoxView> _views;
};

} // namespace tallowby::game
