#pragma once

#include <memory>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::platform {
class Camera;
class Node;
} // namespace tallowby::platform

namespace tallowby::game {

/// The cut-scene movie of one visit to a time level, as the time level screen drives it: loaded, then told how the
/// round ended, then paused on its last frame once it reports that it is done, and disposed at the unload.
class IMovieController {
public:
    virtual ~IMovieController() = default;

    /// Completes normally when cancelled.
    virtual Task<> LoadAsync(CancellationToken token) = 0;
    /// What the movie camera must show of the loaded scene.
    virtual const Node& Viewport() const = 0;
    virtual bool IsPlaying() const = 0;

    /// Plays the winning or the losing ending. Throws if an ending has begun already.
    virtual void Win() = 0;
    virtual void Lose() = 0;
    virtual void Pause() = 0;
    /// Back to the start of the movie, for a restart of the round in place.
    virtual void Reset() = 0;
    /// Safe after a load that did not finish.
    virtual void Dispose() = 0;

    /// The ending has played out.
    Event<> OnDone;
};

/// Where the time level screen gets its movies. The movies register one at start; without it, time levels are
/// played without their movie.
class MovieLink : public Singleton<MovieLink> {
public:
    /// Null when there are no movies. `m3TimeFactory` is the time levels' art, which the screen keeps open;
    /// `movieCamera` has been registered with the camera controller.
    static std::shared_ptr<IMovieController> CreateMovie(LibPtr<LevelTimeLibItem> level,
                                                         std::shared_ptr<assets::IAssetFactory> m3TimeFactory,
                                                         Ref<Camera> movieCamera) {
        MovieLink* link = TryInstance();
        return link ? link->Create(std::move(level), std::move(m3TimeFactory), std::move(movieCamera)) : nullptr;
    }

protected:
    virtual ~MovieLink() = default;

private:
    virtual std::shared_ptr<IMovieController> Create(LibPtr<LevelTimeLibItem> level,
                                                     std::shared_ptr<assets::IAssetFactory> m3TimeFactory,
                                                     Ref<Camera> movieCamera) = 0;
};

} // namespace tallowby::game
