#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace tallowby::platform {
class Button;
class Sprite;
class Template;
} // namespace tallowby::platform

namespace tallowby::devtools {

/// One entry of the HUD's menu. The nodes on the children of its scene node are its own ring.
/// Fields: `type` (toggle, button), `title`, `icon`, `widget`, `activeOnStart`.
class HUDNode : public Component {
public:
    /// A toggle shows and hides its widget. A button opens its ring, makes its widget, or both.
    enum class NodeType { Toggle, Button };
    using Ring = std::vector<Ref<HUDNode>>;

    static Ring RingOf(const Node& parent);
    Ring IncludeNodes() const { return RingOf(GetNode()); }

    virtual bool IsVisible() const { return true; }
    virtual std::string GetTitle() const { return _title; }

    void OnToggle(bool isOn);
    void OnClick();
    /// Leaves the toggle as it is.
    void DismissWidget();
    /// Presses the node's button, if its ring is the one that is built.
    void DismissWidgetFromCode() const;

    void Bind(Fields& fields) override;

    NodeType type = NodeType::Toggle;
    std::shared_ptr<Sprite> icon;
    bool isActiveOnStart = false;
    bool isActive = false;
    /// Its button in the ring that is built.
    Ref<Button> button;

private:
    void MakeWidget();

    std::string _title;
    std::shared_ptr<Template> _widgetPrefab;
};

} // namespace tallowby::devtools
