#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

// Two notices whose button leads to the start window of the current level.

namespace tallowby::game {

/// Says that coins are won in levels.
class GetMoreCoinsWindow final : public WindowWith<GetMoreCoinsParams> {
public:
    void Load(GetMoreCoinsParams params) override;
    void Bind(Fields& fields) override;

private:
    void PerformInit() override;
    void PerformBeginWork() override;

    Ref<Text> _message;
    Ref<Node> _messageBackground;
    /// For a message of more than one line.
    float _messageBackgroundExtendedHeight = 0;
    Ref<GameButton> _continueButton;
};

class FullLivesWindow final : public Window {
public:
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;

    Ref<GameButton> _playButton;
};

} // namespace tallowby::game
