/*
 * Lays a reward's items out in rows and, on a tap, flies them off and closes. Load picks the
 * arrangement from the number of items and fills the rows; the animator started by
 * PerformBeginWork finds the items among the rows' children, so they have to be there before it
 * shows a row.
 */
#include "game/ui/drop/DropWindow.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "game/ui/drop/DropWindowAnimators.h"
#include "game/ui/drop/DropWindowItem.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace tallowby::game {
namespace {

struct Arrangement {
    /// The first word of the item templates' names.
    std::string size;
    int itemsPerRow;
    float bottomInset;
};

// Four items make two rows of two, where rows of three would leave one alone. Other counts from
// three up use rows of three, so nine items fill all the rows.
Arrangement ArrangementFor(size_t itemCount) {
    switch (itemCount) {
    case 1: return {"Big", 1, 200};
    case 2: return {"Medium", 2, 150};
    case 4: return {"Small", 2, 0};
    default: return {"Small", 3, 0};
    }
}

} // namespace

REGISTER_COMPONENT(DropWindow);

void DropWindow::Load(DropParams params) {
    _params = std::move(params);
    const Drop& drop = _params.dropReward;
    const auto [size, itemsPerRow, bottomInset] = ArrangementFor(drop.Boosts().size() + drop.Currency().size());
    _verticalLayoutGroup->padding.bottom = bottomInset;

    // Runs on through both loops, so currencies continue the row where the boosters stop. Two
    // boosters and three currencies have indices 0 to 4 and go to rows 0, 0, 0, 1, 1.
    int index = 0;
    for (const BoostItem& boost : drop.Boosts())
        AddItem(size + "DropItem", index++ / itemsPerRow)->LoadBoost(boost.BoostId(), boost.Count());
    for (const CurrencyItem& money : drop.Currency())
        AddItem(size + "MoneyDropItem", index++ / itemsPerRow)->LoadCurrency(money.CurrencyId(), money.Count());

    for (const Ref<CanvasGroup>& row : _rows)
        row->GetNode().SetActive(row->GetNode().ChildCount() > 0);
}

void DropWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("verticalLayoutGroup", _verticalLayoutGroup)("getButton", _getButton)("animator", _animator);
    fields.Required("rows", _rows);
}

void DropWindow::PerformBeginWork() {
    _animator->Play({_rows.begin(), _rows.end()});
    Listen(_getButton, [this] { OnGetDropClick().Forget(); });
}

void DropWindow::PerformEndWork() {
    _animator->Stop();
}

Ref<DropWindowItem> DropWindow::AddItem(const std::string& templateName, int row) {
    // Has to come before `_rows` is indexed. A tenth item has index 9, and 9 / 3 gives row 3,
    // which throws.
    if (row >= MAX_ROWS)
        throw std::out_of_range(fmt::format("Maximum supported rows count is {}", MAX_ROWS));
    return GameAssetsController::Instance().MainUi().Instantiate<DropWindowItem>(templateName, _rows[row]->GetNode());
}

Task<> DropWindow::OnGetDropClick() {
    _getButton->Lock();
    // The duration keeps its default of one second and also times the fade, so the window is gone
    // as the last icons land.
    const ExchangeParams flights{.onGroupReached = _params.onGroupReached, .onGroupDone = _params.onGroupDone};
    _animator->PlayOut(flights.duration);
    co_await HudDropController::Instance().Show(_params.dropReward, flights);
    // The flights get no token and go on without the window, which may have been destroyed by the
    // time they land.
    if (!IsDestroyed())
        Close();
}

} // namespace tallowby::game
