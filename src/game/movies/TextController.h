#pragma once

#include <memory>
#include <span>

#include "game/movies/MovieScene.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::game {

class TextCharAnimator;
class TimeProcessor;

/// Shows a movie's one text at the movie times and places that its scene lists: it springs in ("In"), holds for a
/// second and leaves ("Out"). Make it with `std::make_shared`.
class TextController final : public Object {
public:
    static constexpr float HOLD_SECONDS = 1;

    TextController(std::span<const TextState> textStates, std::shared_ptr<const TimeProcessor> clock)
        : _textStates(textStates), _timeProcessor(std::move(clock)) {}

    /// Hides the text and shows it again at each of its times, until `token` is cancelled. Does nothing when there
    /// is nothing to show.
    void Setup(const Ref<TextCharAnimator>& sceneTextAnimator, CancellationToken token);

private:
    Task<> ShowAwaiter(Ref<TextCharAnimator> animator, CancellationToken token);

    std::span<const TextState> _textStates;
    std::shared_ptr<const TimeProcessor> _timeProcessor;
};

} // namespace tallowby::game
