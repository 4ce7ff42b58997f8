/*
 * Shows why the game cannot start, in the player's language, with a button to quit. The texts come
 * from the window's own fields and not from the locale library, so they are there even if that
 * never loaded. `ReasonLine` is a separate step that callers apply to the error before passing it
 * to `Show`.
 */
#include "game/app/loading/StartFailureWindow.h"

#include <algorithm>
#include <stdexcept>

#include "game/app/windows/Window.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace tallowby::game {
namespace {

constexpr std::string_view FALLBACK_LANGUAGE = "en";
/// In bytes: about two lines of the window. The start says what step failed and the end what is wrong, so a long line
/// loses its middle, most often that of a path.
constexpr size_t REASON_HEAD_SIZE = 64;
constexpr size_t REASON_TAIL_SIZE = 96;

// In UTF-8 the bytes after a character's first have the top bits 10: 0xB0 masked with 0xC0 gives
// 0x80, but 0xD0 gives 0xC0.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

REGISTER_COMPONENT(StartFailureWindow);

void StartFailureWindow::Texts::Bind(Fields& fields) {
    fields.Required("title", title).Required("message", message).Required("quit", quit);
}

std::string StartFailureWindow::ReasonLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    // Up to 160 bytes are kept whole. From 300 bytes of plain ASCII the first 64 and those from
    // 204 on remain, with the ellipsis between them.
    if (text.size() <= REASON_HEAD_SIZE + REASON_TAIL_SIZE)
        return text;
    size_t headEnd = REASON_HEAD_SIZE;
    // `headEnd` is the first byte cut off. If it lies inside a character, the cut moves back to
    // leave that character out entirely.
    while (headEnd > 0 && IsContinuationByte(text[headEnd]))
        --headEnd;
    size_t tailStart = text.size() - REASON_TAIL_SIZE;
    // Here the cut moves forward, past the rest of a split character, so the tail also starts on a
    // whole one.
    while (tailStart < text.size() && IsContinuationByte(text[tailStart]))
        ++tailStart;
    return text.substr(0, headEnd) + "\u2026" + text.substr(tailStart);
}

void StartFailureWindow::Show(const std::string& language, const std::string& reason, std::function<void()> onQuit) {
    const Texts& texts = TextsFor(language);
    _title->SetText(texts.title);
    _message->SetText(texts.message);
    _reason->SetText(reason);
    _quitLabel->SetText(texts.quit);
    _quitButton->clicked.Subscribe(this, std::move(onQuit));

    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    // It grows in as the game's other windows do.
    const float scale = FittingWindowScale(*_dialog);
    _dialog->SetLocalScale({scale, scale, 1});
    // Starting from full size, it dips to 95% and comes back, both relative to the fitting scale.
    tween::NewSequence().Append(tween::Scale(_dialog, 0.95f * scale, 0.05f)).Append(tween::Scale(_dialog, scale, 0.1f));
}

void StartFailureWindow::Bind(Fields& fields) {
    fields("dialog", _dialog)("title", _title)("message", _message)("reason", _reason);
    fields("quitButton", _quitButton)("quitLabel", _quitLabel);
    fields.Required("texts", _texts);
}

const StartFailureWindow::Texts& StartFailureWindow::TextsFor(const std::string& language) const {
    // The wanted language is tried first, then English.
    for (const std::string_view each : {std::string_view(language), FALLBACK_LANGUAGE})
        if (const auto found = _texts.find(std::string(each)); found != _texts.end())
            return found->second;
    // With neither found, any language is better than an empty window, so just a window with no
    // texts at all throws.
    if (_texts.empty())
        throw std::logic_error("the start failure window has no texts");
    return _texts.begin()->second;
}

} // namespace tallowby::game
