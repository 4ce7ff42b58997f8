/*
 * Lets the user pick one of several texts from a list that opens on its own canvas. A tap opens
 * the list and clones the item once per option; a tap on a row closes the list, then sets the
 * value, which updates the label and raises `changed` if it differs. A second tap or a press
 * outside closes the list without a choice.
 */
#include "platform/ui/Dropdown.h"

#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace tallowby::platform {

REGISTER_COMPONENT(Dropdown);

namespace {

constexpr int LIST_SORTING_ORDER = 30000;

} // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The rows of an open list carry indices into the old options, so they go first. Setting the
    // value again then clamps it to the new ones.
    Close();
    SetValue(_value);
}

void Dropdown::SetValue(int value) {
    // Without options this is 0 rather than -1, because `std::clamp` needs an upper bound that is
    // not below the lower.
    const int last = std::max(static_cast<int>(_options.size()) - 1, 0);
    const int previous = std::exchange(_value, std::clamp(value, 0, last));
    ShowValue();
    if (_value != previous)
        changed.Invoke(_value);
}

void Dropdown::Bind(Fields& fields) {
    Widget::Bind(fields);
    fields("options", _options)("value", _value)("label", _label)("list", _list)("item", _item);
}

void Dropdown::OnEnable() {
    Close();
    SetValue(_value);
}

void Dropdown::OnUpdate() {
    if (_list->IsActive() && WasPressedOutside())
        Close();
}

void Dropdown::OnClick(const PointerEvent&) {
    if (_list->IsActive())
        Close();
    else if (IsInteractable())
        Open();
}

void Dropdown::Open() {
    // The item is only the pattern for the rows, so it stays hidden while its clones are switched
    // on.
    _item->GetNode().SetActive(false);
    for (int i = 0; i < std::ssize(_options); ++i) {
        const Ref<Button> button = Template::Clone(*_item, _item->GetNode().Parent());
        button->clicked.Subscribe(this, [this, i] {
            Close();
            SetValue(i);
        });
        Node& row = button->GetNode();
        row.name = _options[i];
        row.GetInChildren<Text>()->SetText(_options[i]);
        row.SetActive(true);
        _rows.emplace_back(row);
    }
    _list->GetOrAdd<Canvas>()->sortingOrder = LIST_SORTING_ORDER;
    _list->SetActive(true);
}

void Dropdown::Close() {
    _list->SetActive(false);
    // Empties `_rows` before destroying anything, so closing a list that is already closed
    // destroys nothing.
    for (const Ref<Node>& row : std::exchange(_rows, {}))
        row->Destroy();
}

void Dropdown::ShowValue() {
    _label->SetText(_options.empty() ? "" : _options[_value]);
}

} // namespace tallowby::platform
