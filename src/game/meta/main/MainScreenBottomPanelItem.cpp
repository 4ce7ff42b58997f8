/*
 * Animates a tab between its normal and selected looks, and dresses the island tab's play button
 * for the current level. `SwitchState` builds one sequence for position, width and look; the look
 * comes from the virtual `AddLookChange`, which the island tab extends to swap its icon for the
 * play button. The button's dressing is separate from selection: `SetupStyleAndText` turns the
 * level into a `PlayStyle` and then picks sprites and text by the names in it.
 */
#include "game/meta/main/MainScreenBottomPanelItem.h"

#include <stdexcept>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/text/TextStyle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

constexpr float ANIM_DURATION = 0.2f;
constexpr float NORMAL_ICON_POS_Y = 15;
constexpr float SELECTED_ICON_POS_Y = 40;
constexpr float NORMAL_PLAY_BUTTON_AREA_SCALE = 0.4f;
constexpr float SELECTED_PLAY_BUTTON_AREA_POS_Y = 193;
constexpr float STANDARD_ICON_SIZE = 180;
constexpr float SPECIAL_ICON_SIZE = 212;

/// Fades a part in or out, and leaves it switched off once it cannot be seen.
template <class Part>
void AddFade(const Sequence& change, const Ref<Part>& part, bool shown) {
    // A part fading in must be active from the start, or the fade would not be seen. One fading
    // out stays active until the callback at the end.
    if (shown)
        part->GetNode().SetActive(true);
    change.Insert(0, tween::Fade(part, shown ? 1 : 0, ANIM_DURATION));
    change.InsertCallback(ANIM_DURATION, [part, shown] { part->GetNode().SetActive(shown); });
}

struct PlayStyle {
    // Completes the names of two sprites: "treasure" gives "main_bttn_treasure" and
    // "icon_level_treasure".
    std::string name;
    // Both are empty for a level without a number.
    std::string number;
    std::string numberColor;
    float iconSize = SPECIAL_ICON_SIZE;
};

// Casting a null level yields null, so a missing level falls through to the last throw. A board
// level of order 42 that is not PvP gives "standard", "42", "Green" and an icon size of 180; a PvP
// one keeps the default 212.
PlayStyle StyleOf(const BaseLevelLibItem* level) {
    if (const auto* board = dynamic_cast<const LevelLibItem*>(level)) {
        if (board->IsPvp())
            return {"pvp", std::to_string(board->order), "Red"};
        return {"standard", std::to_string(board->order), "Green", STANDARD_ICON_SIZE};
    }
    if (const auto* meta = dynamic_cast<const LevelMetaLibItem*>(level)) {
        switch (meta->type) {
        case EMetaLevelType::Attack: return {.name = "attack"};
        case EMetaLevelType::Treasure: return {.name = "treasure"};
        }
        // Reached only by a type that has no case above, so a new meta level type needs its own
        // case and sprites.
        throw std::out_of_range("unknown meta level type");
    }
    if (level && level->LibType() == ELevelLibType::LevelTime)
        return {.name = "time"};
    throw std::logic_error("Current level type is unknown");
}

} // namespace

REGISTER_COMPONENT(MainScreenBottomPanelItem);
REGISTER_COMPONENT(MainScreenBottomPanelIslandItem);

void MainScreenBottomPanelItem::SwitchState(float posX, float width, bool selected, bool instant, bool isLeftSide) {
    // The old sequence has to go first, or two sequences would drive the same position and width.
    _switchAnimSequence.Kill();
    // Each border is drawn once. With tab 2 selected, tabs 0 and 1 show their left divider, tab 2
    // shows both, and the tabs after it show their right one.
    _leftDivider->SetActive(selected || isLeftSide);
    _rightDivider->SetActive(!isLeftSide);

    const Sequence change = tween::NewSequence().SetTarget(this);
    change.Insert(0, tween::AnchoredX(GetNode(), posX, ANIM_DURATION));
    change.Insert(0, tween::SizeDelta(GetNode(), {width, 0}, ANIM_DURATION));
    AddLookChange(change, selected);
    _switchAnimSequence = change;
    if (instant)
        change.Complete();
}

void MainScreenBottomPanelItem::SetReminderEnabled(bool enabled) const {
    if (_reminder)
        _reminder->SetActive(enabled);
}

void MainScreenBottomPanelItem::Bind(Fields& fields) {
    fields("button", button)("highlight", _highlight)("icon", _icon);
    fields("leftDivider", _leftDivider)("rightDivider", _rightDivider).Optional("reminder", _reminder);
}

void MainScreenBottomPanelItem::AddLookChange(const Sequence& change, bool selected) const {
    AddFade(change, _highlight, selected);
    change.Insert(0, tween::AnchoredY(_icon, selected ? SELECTED_ICON_POS_Y : NORMAL_ICON_POS_Y, ANIM_DURATION));
}

void MainScreenBottomPanelIslandItem::SetupStyleAndText() const {
    const LevelController& levels = Player::Instance().Level();
    // On the cap the current level is not looked up at all, and a dash stands in for its number.
    const PlayStyle style = levels.IsOnCap() ? PlayStyle{"standard", "-", "Green", STANDARD_ICON_SIZE}
                                             : StyleOf(levels.CurrentLevelLibItem().get());

    const GameAssetsController& assets = GameAssetsController::Instance();
    // For a level without a number the whole group is hidden, so the text may keep its earlier
    // value.
    _playNum->SetActive(!style.number.empty());
    if (!style.number.empty()) {
        _playNumText->style = assets.FontEu().Get<TextStyle>("MainSDF PlayButtonText " + style.numberColor);
        _playNumText->SetText(style.number);
    }
    _playButtonBg->sprite = assets.MainUi().Get<Sprite>("main_bttn_" + style.name);
    _playButtonIcon->sprite = assets.MainUi().Get<Sprite>("icon_level_" + style.name);
    _playButtonIcon->GetNode().SetSize(Vec2(style.iconSize));
}

void MainScreenBottomPanelIslandItem::Bind(Fields& fields) {
    MainScreenBottomPanelItem::Bind(fields);
    fields("playButton", playButton)("playButtonArea", _playButtonArea)("playButtonBg", _playButtonBg);
    fields("playButtonIcon", _playButtonIcon)("playNum", _playNum)("playNumText", _playNumText);
    fields("iconImage", _iconImage);
}

void MainScreenBottomPanelIslandItem::AddLookChange(const Sequence& change, bool selected) const {
    MainScreenBottomPanelItem::AddLookChange(change, selected);
    const Ref<Node> area = _playButtonArea->GetNode();
    // The button area grows from 0.4 to full size as it rises from 0 to 193, and shrinks back
    // along the same way.
    change.Insert(0, tween::Scale(area, selected ? 1 : NORMAL_PLAY_BUTTON_AREA_SCALE, ANIM_DURATION));
    change.Insert(0, tween::AnchoredY(area, selected ? SELECTED_PLAY_BUTTON_AREA_POS_Y : 0, ANIM_DURATION));
    AddFade(change, _playButtonArea, selected);
    // Fades opposite to the play button over the same time, so one replaces the other.
    AddFade(change, _iconImage, !selected);
}

} // namespace tallowby::game
