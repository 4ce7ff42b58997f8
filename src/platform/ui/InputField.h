#pragma once

#include <functional>
#include <string>

#include "platform/ui/Widget.h"

namespace tallowby::platform {

class Text;
struct InputEvent;

/// One line of editable text. A tap gives it the keyboard; Enter, the back key or a press elsewhere takes it away.
///
/// Fields: `label` (the text that shows the value), `placeholder` (a text shown while it is empty), `text`,
/// `characterLimit`, `readOnly`, `integer`, and those of `Widget`.
class InputField : public Widget {
public:
    const std::string& GetText() const { return _text; }
    /// Neither the limit nor the filter applies. Raises `changed` if that is a change.
    void SetText(std::string text);

    bool IsFocused() const { return static_cast<bool>(_typing); }
    /// Takes the keyboard, with the caret at the end.
    void Focus();
    void Unfocus();

    void Bind(Fields& fields) override;

    Ref<Text> placeholder;
    /// 0 for none.
    int characterLimit = 0;
    bool readOnly = false;
    /// Accepts only digits, after an optional minus sign.
    bool integer = false;
    /// When set, a typed or pasted character is dropped unless this returns true.
    std::function<bool(char32_t)> characterFilter;

    Event<const std::string&> changed;
    /// It has lost the keyboard.
    Event<const std::string&> editEnded;

private:
    void OnEnable() override { Show(); }
    void OnLateUpdate() override;
    void OnDisable() override { Unfocus(); }
    void OnClick(const PointerEvent& event) override;

    void ReadKeyboard();
    void Edit(const InputEvent& event);
    bool Accepts(char32_t code, const std::u32string& value) const;
    /// Shows as much of the value as fits around the caret.
    void Show();
    void PlaceCaret();

    std::string _text;
    Ref<Text> _label;
    Ref<Node> _caretNode;
    /// Counted in characters.
    size_t _caret = 0;
    size_t _firstShown = 0;
    /// The label's width when it was last filled.
    float _shownWidth = 0;
    double _lastEditTime = 0;
    Subscription _typing;
};

} // namespace tallowby::platform
