#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

// The small windows that show a message and take at most a yes or a no. Fixed texts are keys in their templates.

namespace tallowby::game {

class TextButton;

class AlertWindow final : public WindowWith<AlertParams> {
public:
    void Load(AlertParams params) override;
    void Bind(Fields& fields) override;

private:
    bool KeepInCacheEnabled() const override { return true; }

    Ref<Text> _message;
};

/// A question during start-up, worded by the server.
class InitControlWindow final : public WindowWith<InitControlParams> {
public:
    void Load(InitControlParams data) override;
    void TryClose() override;
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void Answer(Action& action);

    Ref<Text> _message;
    Ref<TextButton> _okButton;
    Ref<TextButton> _cancelButton;
    InitControlParams _data;
};

/// There are no more levels, or no more quests.
class NoContentWindow final : public WindowWith<NoContentParams> {
public:
    void Load(NoContentParams params) override;
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void PerformOnClosed() override { InvokeOnce(_onDone); }

    Ref<Text> _message;
    Ref<GameButton> _playButton;
    Action _onDone;
};

class NoInternetWindow final : public WindowWith<NoInternetParams> {
public:
    void Load(NoInternetParams params) override;
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void PerformOnClosed() override { InvokeOnce(_onDone, _isPlayClicked); }

    Ref<GameButton> _playButton;
    std::function<void(bool)> _onDone;
    bool _isPlayClicked = false;
};

class QuitGameWindow final : public Window {
public:
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;

    Ref<GameButton> _quitButton;
};

} // namespace tallowby::game
