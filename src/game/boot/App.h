#pragma once

#include <functional>

#include "game/boot/Services.h"
#include "platform/bundles/Bundle.h"
#include "platform/core/Object.h"

namespace tallowby::platform {
class Engine;
}

namespace tallowby::game {

class BaseScreen;

/// The game on an engine. Making it loads the start scene and opens the loading screen; from then on the engine's
/// frames drive everything. Destroying it saves the player and takes the game off the engine again.
class App final : public Object, public Singleton<App> {
public:
    /// Throws when the shipped folder is missing or damaged.
    explicit App(Engine& engine);
    /// With screens from somewhere other than the `ScreenFactory`.
    App(Engine& engine, std::function<std::shared_ptr<BaseScreen>(std::string_view name)> createScreen);
    ~App() override;

    bool IsQuited() const { return _isQuited; }

private:
    void OnPauseChanged(bool paused);
    void OnQuit();

    /// The start scene, the interface kit and the fonts.
    Bundle _builtin;
    Services _services;
    bool _isQuited = false;
};

} // namespace tallowby::game
