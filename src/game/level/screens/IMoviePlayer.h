#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

/// The cut-scene of a time level, as the time level screen drives it. The player itself lies above the level
/// screen; `ScreenFactory::CreateMoviePlayer` makes it.
///
/// In order: `LoadAsync`; once the round has ended, `Win` or `Lose`, and `Pause` on `OnDone`; `Dispose` at unload.
/// `Reset` plays the movie again from its start.
class IMoviePlayer : public Object {
public:
    /// Ends quietly when cancelled; any other failure fails the task.
    virtual Task<> LoadAsync(CancellationToken token) = 0;

    /// Both throw once an ending has begun since the last start of the movie.
    virtual void Win() = 0;
    virtual void Lose() = 0;
    virtual void Pause() = 0;
    virtual void Reset() = 0;
    /// Releases whatever was made, also after a load that never finished.
    virtual void Dispose() = 0;

    virtual bool IsPlaying() const = 0;
    /// What the movie camera is to show. Null until loaded.
    virtual Ref<Node> Viewport() const = 0;

    /// The ending has played.
    Event<> OnDone;
};

} // namespace tallowby::game
