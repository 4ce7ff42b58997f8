#pragma once

#include <memory>

#include "platform/scene/Node.h"

namespace tallowby::platform {
class Camera;
class Canvas;
class Template;
} // namespace tallowby::platform

namespace tallowby::game {

/// The drawing layers, each seen by its own camera. The start scene describes the cameras' order.
struct Layers {
    static constexpr int ISLAND = 0;
    static constexpr int UI = 5;
    static constexpr int TUTORIAL = 6;
    static constexpr int PIRATE = 7;
};

/// The parts of the start scene that the rest of the game puts things into. It lasts for the whole run.
class AppContent final : public Component {
public:
    /// Throws before the start scene has woken.
    static AppContent& Instance() { return *_instance; }
    static AppContent* TryInstance() { return _instance.Get(); }

    struct Cameras {
        Ref<Camera> game;
        Ref<Camera> ui;
        Ref<Camera> tutorial;
    };
    struct PirateRendering {
        /// Where the pirate's rig goes.
        Ref<Node> root;
        Ref<Camera> camera;
    };

    void Bind(Fields& fields) override;

    Ref<Canvas> uiCanvas;
    Ref<Canvas> tutorialCanvas;

    // The layers of `uiCanvas`, from back to front.
    /// Screens and windows.
    Ref<Node> uiMainContent;
    /// Flying rewards and prices.
    Ref<Node> uiExchangeContent;
    Ref<Node> uiGlobalHider;
    Ref<Node> uiCurtainsContent;
    Ref<Node> uiLoaderContent;

    Cameras cameras;
    PirateRendering pirateRendering;
    /// An inactive place to park nodes that have no owner for the moment.
    Ref<Node> tempStorage;
    /// The root of the developer HUD.
    Ref<Node> developerHud;

    std::shared_ptr<Template> loadingScreenUi;
    std::shared_ptr<Template> twoButtonWindow;

private:
    void OnWake() override { _instance = this; }

    static inline Ref<AppContent> _instance;
};

} // namespace tallowby::game
