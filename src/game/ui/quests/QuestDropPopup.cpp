/*
 * Builds the reward list of a quest chapter in rows and shows or hides it with a scale animation.
 * Load must come first, because it builds the items and stores the token that both transitions
 * use. A tap on the click handler runs Hide, which switches off the popup and the handler
 * together.
 */
#include "game/ui/quests/QuestDropPopup.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/data/library/Drop.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

constexpr float TRANSITION_SECONDS = 0.2f;

struct QuestDropItem final : Component {
    void Bind(Fields& fields) override { fields("image", image)("count", count)("plusIcon", plusIcon); }

    Ref<Image> image;
    Ref<Text> count;
    Ref<Node> plusIcon;
};

REGISTER_COMPONENT(QuestDropItem);

struct Entry {
    std::shared_ptr<Sprite> icon;
    std::string count;
};

// Boosts come before currencies. A single boost has no number and three show as "x3", while a
// currency shows its amount even when it is 1.
std::vector<Entry> EntriesOf(const Drop& drop) {
    const GameAssetsController& assets = GameAssetsController::Instance();
    std::vector<Entry> entries;
    for (const BoostItem& boost : drop.Boosts())
        entries.push_back({assets.GetBoostSprite256X256(boost.BoostId()),
                           boost.Count() > 1 ? fmt::format("x{}", boost.Count()) : ""});
    for (const CurrencyItem& money : drop.Currency())
        entries.push_back({assets.GetCurrencySprite256X256(money.CurrencyId()), std::to_string(money.Count())});
    return entries;
}

} // namespace

REGISTER_COMPONENT(QuestDropPopup);

void QuestDropPopup::Load(const Drop& drop, CancellationToken token) {
    _token = std::move(token);
    InstantiateDropItems(drop);
    SetShown(false);
}

Task<> QuestDropPopup::Show() {
    const UiLock lock;
    SetShown(true);
    // Nothing is awaited between switching the node on and this, so the popup does not show at
    // full size before it grows.
    GetNode().SetLocalScale(0);
    co_await tween::Scale(GetNode(), 1, TRANSITION_SECONDS).SetEase(Ease::OutBack).Await(_token, OnCancel::Complete);
}

Task<> QuestDropPopup::Hide() {
    const UiLock lock;
    GetNode().SetLocalScale(1);
    // A cancellation completes the tween rather than abandoning it, so the line below still runs
    // and the click handler does not stay active over the screen.
    co_await tween::Scale(GetNode(), 0, TRANSITION_SECONDS).SetEase(Ease::InBack).Await(_token, OnCancel::Complete);
    SetShown(false);
}

void QuestDropPopup::Bind(Fields& fields) {
    fields("layout", _layout)("clickHandler", _clickHandler);
}

void QuestDropPopup::OnWake() {
    _clickHandler->clicked.Subscribe(this, &QuestDropPopup::Hide);
}

void QuestDropPopup::InstantiateDropItems(const Drop& drop) {
    assets::IAssetFactory& ui = GameAssetsController::Instance().MainUi();
    const std::vector<Entry> entries = EntriesOf(drop);
    // Load may run again on the same popup, and the old rows would otherwise stay beside the new
    // ones.
    _layout->DestroyChildren();

    Ref<Node> row;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Opens a new row at entries 0, 4, 8 and so on. An empty drop makes no row at all.
        if (i % MAX_ITEMS_IN_ROW == 0)
            row = ui.Instantiate("QuestHorizontalDropGroup", _layout);
        const auto item = ui.Instantiate<QuestDropItem>("QuestDropItem", row);
        item->image->sprite = entries[i].icon;
        item->count->SetText(entries[i].count);
        // A plus stands only between neighbours in a row. With 6 entries, items 0, 1, 2 and 4 have
        // one; item 3 ends its row and item 5 is the last.
        item->plusIcon->SetActive(i + 1 < entries.size() && (i + 1) % MAX_ITEMS_IN_ROW != 0);
    }
}

void QuestDropPopup::SetShown(bool shown) {
    GetNode().SetActive(shown);
    _clickHandler->GetNode().SetActive(shown);
}

} // namespace tallowby::game
