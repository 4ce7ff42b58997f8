#pragma once

#include <functional>
#include <string>

#include "platform/scene/Node.h"

namespace tallowby::platform {
class Canvas;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class StartFailureWindow;

/// The loading screen's picture and bar. The bar shows the loading's progress, which never goes back, or for a while
/// some special progress with a text of its own.
class LoadingScreenUi final : public Component {
public:
    /// Scales the picture to cover the screen.
    void UpdateLayout();
    /// False puts it behind the windows.
    void SetTopOrder(bool isTop);
    /// The text is hidden until it is set.
    void SetLocale(std::string loadingText);

    void SetProgress(float progress);
    void BeginSpecialProgress(std::string text);
    void SetSpecialProgress(std::string text, float progress);
    void EndSpecialProgress();

    /// Over everything, the bar as it stands: the game cannot start, for that reason.
    void ShowFailure(const std::string& language, const std::string& reason, std::function<void()> onQuit);

    void Bind(Fields& fields) override;

private:
    void SetFillerProgress(float progress);

    Ref<Node> _pbFiller;
    Ref<Text> _pbText;
    Ref<Text> _loadingText;
    Ref<Canvas> _canvas;
    Ref<Node> _bg;
    Ref<StartFailureWindow> _failureWindow;
    float _lastProgress = -1;
    float _lastSpecialProgress = -1;
};

} // namespace tallowby::game
