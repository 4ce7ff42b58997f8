#pragma once

#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Template.h"
#include "platform/text/TestFonts.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "support/LoopTest.h"

namespace tallowby::test {

/// A canvas of 1000 by 2000 units on a screen of half as many pixels. Points are canvas units from its centre.
class UiTest : public LoopTest {
protected:
    UiTest() {
        camera->GetNode().SetPosition({0, 0, -10});
        canvas->Add<CanvasScaler>()->referenceResolution = {1000, 2000};
        canvas->Add<Canvas>()->camera = camera;
        Canvas::UpdateAll();
    }

    /// Puts a list of nodes on the canvas, below one that covers it.
    void Build(std::string_view nodes) {
        const Json json{{"anchorMin", 0}, {"anchorMax", 1}, {"active", false}, {"children", Json::parse(nodes)}};
        const Ref<Node> root = Template::Load(DataReader(json))->Instantiate(canvas);
        for (const Ref<Text>& text : root->GetAllInChildren<Text>())
            text->style = style;
        root->SetActive(true);
        RunFrames();
    }

    Node& Named(std::string_view name) { return *canvas->FindDescendant(name); }
    template <class T>
    T& The(std::string_view name) {
        return *Named(name).Get<T>();
    }

    static Vec2 ToScreen(Vec2 point) { return (point + Screen::Size()) / 2.0f; }
    Vec2 CenterOf(std::string_view name) {
        const Node& node = Named(name);
        return canvas->WorldToLocal(node.LocalToWorld({node.LocalRect().Center(), 0}));
    }

    void Send(InputEvent event) {
        input.Push(std::move(event));
        RunFrames();
    }
    void Down(Vec2 point) { Send({.type = InputEvent::Type::PointerDown, .position = ToScreen(point)}); }
    void Move(Vec2 point) { Send({.type = InputEvent::Type::PointerMove, .position = ToScreen(point)}); }
    void Up() { Send({.type = InputEvent::Type::PointerUp, .position = input.PointerPosition()}); }
    void Tap(Vec2 point) {
        Down(point);
        Up();
    }
    void TapOn(std::string_view name) { Tap(CenterOf(name)); }
    /// Leaves the pointer held.
    void Drag(Vec2 from, Vec2 to, int frames = 10) {
        Down(from);
        for (int i = 1; i <= frames; ++i)
            Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    void Press(Key key) { Send({.type = InputEvent::Type::KeyDown, .key = key}); }
    void Type(std::string text) { Send({.type = InputEvent::Type::Text, .text = std::move(text)}); }

    Screen screen{500, 1000};
    Input input{loop};
    PointerRouter router{loop, input};
    std::shared_ptr<TextStyle> style = PlainStyle();
    Ref<Camera> camera = world.Root().CreateChild("Camera")->Add<Camera>();
    Ref<Node> canvas = world.Root().CreateChild("Canvas");
};

} // namespace tallowby::test
