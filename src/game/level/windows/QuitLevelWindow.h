#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

/// Asks whether to give up the level. Closing it in any way but by its quit button is a no.
class QuitLevelWindow final : public WindowWith<QuitLevelParams> {
public:
    void Load(QuitLevelParams params) override { _params = std::move(params); }
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone, _quitConfirmed); }

    Ref<GameButton> _quitButton;
    QuitLevelParams _params;
    bool _quitConfirmed = false;
};

} // namespace tallowby::game
