#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/scene/Component.h"

namespace tallowby::platform {
class Button;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// Says over the loading screen that the game cannot start, and why, and offers only to quit. It may have to speak
/// before the game library with its texts is there, so it brings its own, one set for each language.
class StartFailureWindow final : public Component {
public:
    struct Texts {
        std::string title;
        std::string message;
        std::string quit;

        void Bind(Fields& fields);
    };

    /// What a player can pass on: one line of at most about two lines of the window, its start and its end, cut at
    /// whole characters. The log keeps the whole text.
    static std::string ReasonLine(std::string text);

    /// In the texts of `language`, or in English where it has none. `reason` is the line for a player to pass on.
    void Show(const std::string& language, const std::string& reason, std::function<void()> onQuit);

    void Bind(Fields& fields) override;

private:
    const Texts& TextsFor(const std::string& language) const;

    Ref<Node> _dialog;
    Ref<Text> _title;
    Ref<Text> _message;
    Ref<Text> _reason;
    Ref<Button> _quitButton;
    Ref<Text> _quitLabel;
    std::map<std::string, Texts> _texts;
};

} // namespace tallowby::game
