#pragma once

#include <map>

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "game/level/views/elements/ElementViews.h"
#include "match3/elements/maskbox/MaskBoxMech.h"

namespace tallowby::game {

/// The crate of masks, its cover, a breaking mask of each colour and the crate's burst.
class MaskBoxMechGfx final : public MechGfx<MaskBoxMechGfx> {
public:
    MaskBoxMechGfx();

    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }
    /// Null for a colour that no mask has.
    M3GfxAnimationPool* MaskDestroyFx(int colorId);

    ByActivationM3GfxAnimationPool destroyCoverFx{GetPrefab("MaskBox_cover_destroy"), 2};
    ByActivationM3GfxAnimationPool boxBlowFx{GetPrefab("MaskBox_blow"), 2};

private:
    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("MaskBox_Element")};
    std::map<int, ByActivationM3GfxAnimationPool> _blowPoolsByColorId;
};

/// One crate: its cover comes off first, then each mask breaks in its colour, and the last bursts it.
class MaskBoxView {
public:
    explicit MaskBoxView(const match3::MaskBox& box);
    MaskBoxView(const MaskBoxView&) = delete;
    MaskBoxView& operator=(const MaskBoxView&) = delete;
    ~MaskBoxView();

    void CoverOff();
    void Damage(int maskColorId);

private:
    void PlayDamage();
    void PlayDestroy();

    const match3::MaskBox& _maskBox;
    /// Null after the burst.
    M3GfxAnimation* _mainAnim = nullptr;
    Ref<Node> _cover;
    std::map<int, Ref<Node>> _masksByColorId;
};

/// Shows the mask boxes.
class MaskBoxMechView final : public MechView<match3::MaskBoxMech>, private match3::IMaskBoxMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnMaskBoxCoverDestroyed(const match3::MaskBox& box) override;
    void OnMaskBoxMaskRemoved(const match3::MaskBox& box, int maskColorId) override;
    void OnMaskBoxDestroyed(const match3::MaskBox& box) override;

    /// A burst box keeps its entry, without a crate, until the round is cleared.
    ElementViews<match3::MaskBox, MaskBoxView> _views;
};

} // namespace tallowby::game
