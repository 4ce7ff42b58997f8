#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class Slider;
}

namespace tallowby::game {

class TextButton;

/// Shows the background download of content, lets the player pause it, and goes on to play when it is done.
/// Closing the window does not stop the download.
class DownloadWindow final : public WindowWith<DownloadParams> {
public:
    void Load(DownloadParams params) override;
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    Task<> ProcessUpdate();
    void OnStartButtonClick();
    void OnPauseButtonClick();
    void ShowPaused(bool paused);

    Ref<Text> _message;
    Ref<TextButton> _startButton;
    Ref<TextButton> _pauseButton;
    Ref<Node> _progressBlock;
    Ref<Slider> _slider;
    Ref<Text> _progress;
    DownloadParams _params;
};

} // namespace tallowby::game
