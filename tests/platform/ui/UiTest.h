#pragma once

#include <nlohmann/json.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Template.h"
#include "platform/text/TestFonts.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "support/EngineTest.h"

namespace tallowby::test {

/// A canvas of 1000 by 2000 units on a screen of half as many pixels.
class UiTest : public EngineTest {
protected:
    UiTest() : EngineTest({.screenSize = glm::ivec2(500, 1000)}) {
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

    /// The screen point of a canvas point, which counts from the centre.
    static Vec2 At(float x, float y) { return (Screen::Size() + Vec2(x, y)) / 2.0f; }

    Input& input = Input::Instance();
    PointerRouter& router = PointerRouter::Instance();
    std::shared_ptr<TextStyle> style = PlainStyle();
    Ref<Camera> camera = Root().CreateChild("Camera")->Add<Camera>();
    Ref<Node> canvas = Root().CreateChild("Canvas");
};

} // namespace tallowby::test
