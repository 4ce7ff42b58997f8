#pragma once

#include <array>

#include "devtools/HUDNode.h"

namespace tallowby::platform {
class Text;
} // namespace tallowby::platform

namespace tallowby::devtools {

/// The developer HUD: a small button that opens a menu of nested rings, and the widgets that its nodes make.
/// Outside debug builds it is hidden until `Show`.
class HUDDelegate final : public Component {
public:
    /// A larger ring has smaller buttons.
    static constexpr int NODES_LIMIT = 10;

    static HUDDelegate& Instance() { return *_instance; }

    /// Does not open the menu.
    void Show() { GetNode().SetActive(true); }
    /// Closes the menu. The ring and the widgets stay as they are.
    void CloseHUD() { SetPresented(false); }

    /// Replaces the ring on screen with the node's own.
    void OpenRing(HUDNode& node);
    /// Clicks every node with that title, at any depth.
    void ForceNodeClick(std::string_view nodeTitle) const { SimulateNodeClick(RootNodes(), nodeTitle); }

    const Ref<Node>& WidgetsRoot() const { return _widgetsRoot; }

    /// The first place is straight above the centre; the others follow clockwise.
    static Vec2 CalculateRadiusPos(int index, int count, Vec2 center, Vec2 radius);

    void Bind(Fields& fields) override;

private:
    void OnWake() override;
    void SetPresented(bool presented);
    void RootNodeClick();
    void ShowHUDRoot(std::string title, HUDNode::Ring ring);
    void AddNodeButton(const Ref<HUDNode>& node, int index, int count);
    HUDNode::Ring RootNodes() const { return HUDNode::RingOf(*_menu); }
    static void RecursivePass(const HUDNode::Ring& ring);
    static void SimulateNodeClick(const HUDNode::Ring& ring, std::string_view nodeTitle);

    static inline Ref<HUDDelegate> _instance;

    /// Its children are the nodes of the first ring.
    Ref<Node> _menu;
    /// The centre of the ring, which goes back when pressed.
    Ref<Button> _rootNode;
    Ref<Text> _rootTitle;
    Ref<Node> _ring;
    std::shared_ptr<Template> _prefabNode;
    Ref<Node> _widgetsRoot;
    /// The centre's size divided by this is the ring's radius.
    float _nodeRadius = 1;
    Ref<Button> _openBtn;
    /// For the closed and the open menu.
    std::array<std::shared_ptr<Sprite>, 2> _openBtnImgs;

    /// The nodes whose rings have been opened on the way to the one on screen.
    HUDNode::Ring _path;
    bool _isPresented = false;
};

} // namespace tallowby::devtools
