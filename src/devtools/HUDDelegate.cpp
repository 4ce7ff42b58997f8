/*
 * Runs the menu as a path of opened nodes, with one ring of buttons built at a time. OnWake wires
 * the open button and the centre, then gives each node in the tree its starting state. A press on
 * a ring button goes to its HUDNode, which may come back through OpenRing and lengthen _path; a
 * press on the centre shortens it. Both directions end in ShowHUDRoot, which replaces the old
 * buttons with new ones.
 */
#include "devtools/HUDDelegate.h"

#include <numbers>

#include "devtools/widgets/RemoteDebugWidget.h"
#include "platform/files/Preferences.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/logging/Debug.h"

namespace tallowby::devtools {
namespace {

constexpr const char* ROOT_TITLE = "Root";
const Color TOGGLED_COLOR{0.5f, 0.5f, 0.5f, 1};

} // namespace

REGISTER_COMPONENT(HUDDelegate);

void HUDDelegate::OpenRing(HUDNode& node) {
    _path.emplace_back(node);
    ShowHUDRoot(node.GetTitle(), node.IncludeNodes());
}

// Sine gives x and cosine gives y, so with four places index 0 lands at (0, 1) and index 1 at (1,
// 0), times the radius. The count must not be zero.
Vec2 HUDDelegate::CalculateRadiusPos(int index, int count, Vec2 center, Vec2 radius) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(count);
    return center + radius * Vec2(std::sin(angle), std::cos(angle));
}

void HUDDelegate::Bind(Fields& fields) {
    fields("menu", _menu)("rootNode", _rootNode)("rootTitle", _rootTitle)("ring", _ring)("widgetsRoot", _widgetsRoot);
    fields("prefabNode", _prefabNode)("nodeRadius", _nodeRadius)("openBtn", _openBtn)("openBtnImgs", _openBtnImgs);
}

void HUDDelegate::OnWake() {
    // Set first, because RecursivePass below makes widgets through Instance().
    _instance = this;
    // The shorter side of the screen is as long as the reference.
    GetNode().GetInParents<CanvasScaler>()->match = Screen::Width() > Screen::Height() ? 1 : 0;
    Preferences::Instance().SetInt(RemoteDebugWidget::SESSION_KEY, 0);
    // Hiding the node does not cut the setup short, so Show has only to activate it.
    GetNode().SetActive(Debug::IsDebugBuild());
    SetPresented(false);
    _openBtn->clicked.Subscribe(this, [this] { SetPresented(!_isPresented); });
    _rootNode->clicked.Subscribe(this, &HUDDelegate::RootNodeClick);
    RecursivePass(RootNodes());
}

void HUDDelegate::SetPresented(bool presented) {
    _isPresented = presented;
    const Ref<Image> image = _openBtn->GetNode().Get<Image>();
    image->color = WithAlpha(colors::WHITE, presented ? 1 : 0.5f);
    image->sprite = _openBtnImgs[presented];
    _rootNode->GetNode().SetActive(presented);
    // The ring outlives a closed menu, so it is built here only when there is none; reopening
    // returns to the same place in _path.
    if (presented && _ring->ChildCount() == 0)
        ShowHUDRoot(ROOT_TITLE, RootNodes());
}

void HUDDelegate::RootNodeClick() {
    // With an empty path the first ring is showing, and there is nothing to go back to.
    if (_path.empty())
        return;
    _path.pop_back();
    if (_path.empty())
        ShowHUDRoot(ROOT_TITLE, RootNodes());
    else
        ShowHUDRoot(_path.back()->GetNode().name, _path.back()->IncludeNodes());
}

// Takes the ring by value and drops invisible nodes before counting, so that the rest are spread
// evenly.
void HUDDelegate::ShowHUDRoot(std::string title, HUDNode::Ring ring) {
    _ring->DestroyChildren();
    _rootTitle->SetText(std::move(title));
    std::erase_if(ring, [](const Ref<HUDNode>& node) { return !node->IsVisible(); });
    for (int i = 0; i < std::ssize(ring); ++i)
        AddNodeButton(ring[i], i, static_cast<int>(ring.size()));
}

void HUDDelegate::AddNodeButton(const Ref<HUDNode>& node, int index, int count) {
    node->button = _prefabNode->Instantiate<Button>(_ring);
    Node& copy = node->button->GetNode();
    copy.name = node->GetNode().name;
    // Twenty nodes give a scale of 10 / 20 = 0.5; up to ten stay at full size.
    copy.SetLocalScale(std::min(1.0f, static_cast<float>(NODES_LIMIT) / static_cast<float>(count)));
    copy.SetAnchoredPosition(CalculateRadiusPos(index, count, Vec2(0), _rootNode->GetNode().Size() / _nodeRadius));

    const Ref<Image> icon = copy.Find("Icon")->Get<Image>();
    icon->sprite = node->icon;
    icon->SetEnabled(node->icon != nullptr);
    copy.Find("Title")->Get<Text>()->SetText(node->icon ? "" : node->GetTitle());

    node->button->clicked.Subscribe(this, [node, image = copy.Get<Image>()] {
        if (node->type == HUDNode::NodeType::Button)
            return node->OnClick();
        node->isActive = !node->isActive;
        image->color = node->isActive ? TOGGLED_COLOR : colors::WHITE;
        node->OnToggle(node->isActive);
    });
}

void HUDDelegate::RecursivePass(const HUDNode::Ring& ring) {
    for (const Ref<HUDNode>& node : ring) {
        // Reaches nodes of both types, visible or not.
        node->OnToggle(node->isActiveOnStart);
        RecursivePass(node->IncludeNodes());
    }
}

void HUDDelegate::SimulateNodeClick(const HUDNode::Ring& ring, std::string_view nodeTitle) {
    for (const Ref<HUDNode>& node : ring) {
        if (node->GetTitle() == nodeTitle)
            node->OnClick();
        // The search goes on below a match too.
        SimulateNodeClick(node->IncludeNodes(), nodeTitle);
    }
}

} // namespace tallowby::devtools
