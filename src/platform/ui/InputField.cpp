/*
 * Edits one line of text and shows the part of it around the caret. `Focus` subscribes
 * `ReadKeyboard` to the input phase, and holding that subscription is what being focused means.
 * Key events go to `Edit`, which works on decoded characters and stores the result through
 * `SetText`. Changes of text, caret or width lead to `Show`, which picks the visible part and has
 * `PlaceCaret` put the caret there. `_caret` and `_firstShown` both count characters from the
 * start of the whole text, not bytes.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/async/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/text/TextStyle.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"

namespace tallowby::platform {

REGISTER_COMPONENT(InputField);

namespace {

constexpr double BLINK_SECONDS = 1;
/// In text sizes.
const Vec2 CARET_SIZE{0.08f, 1.1f};

/// The field that has the keyboard, or had it last.
Ref<InputField>& LastFocused() {
    static Ref<InputField> field;
    return field;
}

/// How many characters fit in `room`, counted from the front of `characters`.
template <class Range>
size_t CountFitting(Text& label, Range characters, float room) {
    size_t count = 0;
    for (const char32_t code : characters) {
        room -= label.Advance(code);
        // A character that fills the room exactly still counts.
        if (room < 0)
            break;
        ++count;
    }
    return count;
}

} // namespace

void InputField::SetText(std::string text) {
    // `Edit` comes here after keys that only move the caret too, and those must not raise
    // `changed`.
    if (text == _text)
        return;
    _text = std::move(text);
    Show();
    // Passes a copy, so that a subscriber may set the text again without altering the string the
    // others receive.
    changed.Invoke(std::string(_text));
}

void InputField::Focus() {
    if (IsFocused() || !IsRunning())
        return;
    // The last field may have lost the keyboard already, or be this very one; `Unfocus` then does
    // nothing, as no subscription is held yet.
    if (const Ref<InputField> other = std::exchange(LastFocused(), this))
        other->Unfocus();
    // In the input phase, so that the keys are gone before anyone polls for the back key.
    _typing = FrameLoop::Instance().On(Phase::Input).Subscribe([this] { ReadKeyboard(); });
    _caretNode = _label->GetNode().CreateChild("Caret");
    _caretNode->Add<Image>()->raycastTarget = false;
    // `Show` clamps this to the length of the text, which puts the caret at the end.
    _caret = std::u32string::npos;
    Show();
}

void InputField::Unfocus() {
    if (!IsFocused())
        return;
    // Must come before `Show`, which would otherwise still see a focused field and place a caret
    // whose node is gone.
    _typing.Reset();
    std::exchange(_caretNode, nullptr)->Destroy();
    Show();
    editEnded.Invoke(std::string(_text));
}

void InputField::Bind(Fields& fields) {
    Widget::Bind(fields);
    fields("label", _label).Optional("placeholder", placeholder)("text", _text);
    fields("characterLimit", characterLimit)("readOnly", readOnly)("integer", integer);
}

void InputField::OnLateUpdate() {
    if (_label->GetNode().Size().x != _shownWidth)
        Show();
}

void InputField::OnClick(const PointerEvent& event) {
    if (!IsInteractable())
        return;
    const float x = event.PositionIn(_label->GetNode()).x;
    // Counts the characters whose middle lies left of the tap, so a tap on the right half of one
    // puts the caret behind it. This must precede `Focus`, which moves the caret to the end and
    // may scroll the text.
    const size_t tapped = _firstShown + std::ranges::count_if(_label->Characters(), [x](const TextCharacter& shown) {
                              return (shown.corners[0].x + shown.corners[2].x) / 2 < x;
                          });
    Focus();
    _caret = tapped;
    Show();
}

void InputField::ReadKeyboard() {
    if (WasPressedOutside() || !IsInteractable())
        return Unfocus();
    // The focus is checked for each event because Enter or the back key may end the editing; the
    // events after it are dropped.
    for (const InputEvent& event : Input::Instance().TakeKeyboardEvents())
        if (IsFocused())
            Edit(event);
    if (IsFocused()) {
        // Lit for half a second, dark for the next. `PlaceCaret` restarts the count, so the caret
        // stays lit during typing.
        const bool isLit = std::fmod(Time::UnscaledNow() - _lastEditTime, BLINK_SECONDS) < BLINK_SECONDS / 2;
        _caretNode->SetActive(isLit && !readOnly);
    }
}

void InputField::Edit(const InputEvent& event) {
    std::u32string value = DecodeUtf8(_text);
    switch (event.key) {
    case Key::Back:
    case Key::Enter: return Unfocus();
    case Key::Left: _caret -= _caret > 0 ? 1 : 0; break;
    // May step one past the end; `Show` clamps it below.
    case Key::Right: ++_caret; break;
    case Key::Home: _caret = 0; break;
    case Key::End: _caret = value.size(); break;
    case Key::Delete: value.erase(_caret, 1); break;
    case Key::Backspace:
        if (_caret > 0)
            value.erase(--_caret, 1);
        break;
    case Key::Other:
        // Judges each character against the value so far, so the limit holds within a paste: with
        // a limit of 5 and 3 characters present, pasting 4 acceptable ones keeps the first 2.
        for (const char32_t code : DecodeUtf8(event.text))
            if (Accepts(code, value))
                value.insert(_caret++, 1, code);
        break;
    }
    if (!readOnly)
        SetText(EncodeUtf8(value));
    // Needed although `SetText` shows as well, since that returns early when only the caret has
    // moved.
    Show();
}

bool InputField::Accepts(char32_t code, const std::u32string& value) const {
    if (readOnly || code < ' ' || (characterLimit > 0 && std::ssize(value) >= characterLimit))
        return false;
    if (integer) {
        // Nothing may go before an existing minus sign: with the caret at 0, `-5` refuses both a
        // digit and another minus, while `5` accepts a minus.
        const bool isBeforeSign = _caret == 0 && value.starts_with('-');
        const bool fits = (code >= '0' && code <= '9') || (code == '-' && _caret == 0);
        if (isBeforeSign || !fits)
            return false;
    }
    return !characterFilter || characterFilter(code);
}

void InputField::Show() {
    Text& label = *_label;
    // Taps and the caret match the label's characters one for one with those of the value, so the
    // label must keep to one line and not interpret tags.
    label.wrap = label.richText = false;
    const std::u32string decoded = DecodeUtf8(_text);
    const std::u32string_view value = decoded;
    _shownWidth = label.GetNode().Size().x;
    const float room = _shownWidth - label.margins.Total().x;
    // The earliest start from which everything up to `end` still fits, found by measuring
    // backwards from `end`.
    const auto firstToShow = [&](size_t end) {
        return end - CountFitting(label, value.substr(0, end) | std::views::reverse, room);
    };

    _caret = IsFocused() ? std::min(_caret, value.size()) : 0;
    // Scrolls right until the caret fits, left as far as the caret, and left again if room would
    // stay empty behind the text. Where 5 equal characters fit, a text of 8 with the caret at 8
    // starts at 3; moving the caret to 4 keeps 3, and moving it to 1 starts at 1.
    _firstShown = std::min({std::max(_firstShown, firstToShow(_caret)), _caret, firstToShow(value.size())});
    const std::u32string_view rest = value.substr(_firstShown);
    label.SetText(EncodeUtf8(rest.substr(0, CountFitting(label, rest, room))));
    if (placeholder)
        placeholder->GetNode().SetActive(_text.empty());
    if (IsFocused())
        PlaceCaret();
}

void InputField::PlaceCaret() {
    const auto shown = _label->Characters();
    const Rect box = _label->margins.Shrink(_label->GetNode().LocalRect());
    const float size = _label->FittedSize();
    const Vec2 alignment = ToFraction(_label->align);
    // Moves from the aligned edge to the middle of the line: down half a text size from the top,
    // up half from the bottom, not at all from the centre.
    Vec2 position = box.At(alignment) + Vec2(0, (0.5f - alignment.y) * size);
    // The caret stands left of the character it precedes, or behind the last one at the end. With
    // nothing shown, x stays where the alignment puts it.
    if (const size_t index = _caret - _firstShown; index < shown.size())
        position.x = shown[index].left;
    else if (!shown.empty())
        position.x = shown.back().left + shown.back().glyph.advance * size;

    _caretNode->SetSize(CARET_SIZE * size);
    _caretNode->SetLocalPosition({position, 0});
    _caretNode->Get<Image>()->color = _label->style->color * _label->color;
    _lastEditTime = Time::UnscaledNow();
}

} // namespace tallowby::platform
