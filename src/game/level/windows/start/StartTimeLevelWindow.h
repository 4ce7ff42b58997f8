#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

class LevelWindowRewardFlag;
class StartLevelHeader;
class TextButton;

/// Precedes a time level, which costs no life and may be skipped; in restart mode it follows a lost one. `onCancel`
/// runs when it closes in any way but by playing.
class StartTimeLevelWindow final : public WindowWith<StartTimeLevelParams> {
public:
    void Load(StartTimeLevelParams params) override;
    void Bind(Fields& fields) override;

private:
    bool CloseByHiderClickEnabled() const override { return !_params.restartMode; }

    void PerformBeginWork() override;
    void PerformOnClosed() override;

    Task<> LoadPreview(CancellationToken token);
    void OnPlayButtonClick();
    void OnSkipButtonClick();

    Ref<StartLevelHeader> _header;
    Ref<TextButton> _playButton;
    Ref<GameButton> _skipButton;
    Ref<LevelWindowRewardFlag> _flag;
    Ref<Image> _preview;
    StartTimeLevelParams _params{};
    bool _isSkip = false;
};

} // namespace tallowby::game
