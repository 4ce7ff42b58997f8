#pragma once

#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace tallowby::platform {

class Button;
class Text;

/// A choice of one among several texts.
///
/// Fields: `options`, `value`, `label` (the text that shows the choice), `list` (a node below this one, shown in
/// front of everything while choosing), `item` (a button with a text, inside the list, which is copied for each
/// option; give its parent a layout), and those of `Widget`.
class Dropdown : public Widget {
public:
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option.
    int Value() const { return _value; }
    /// Clamped to the options. Raises `changed` if that is a change.
    void SetValue(int value);

    void Bind(Fields& fields) override;

    Event<int> changed;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnClick(const PointerEvent&) override;
    void Open();
    void Close();
    void ShowValue();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Text> _label;
    Ref<Node> _list;
    Ref<Button> _item;
    std::vector<Ref<Node>> _rows;
};

} // namespace tallowby::platform
