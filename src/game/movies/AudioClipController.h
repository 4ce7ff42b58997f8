#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/movies/MovieScene.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace tallowby::audio {
class AudioController;
}

namespace tallowby::game {

class TimeProcessor;

/// Plays a movie's sound clips when its animators say so, and loops the music "BGM" while the movie is loaded.
/// A delay counts the running movie clock. Make it with `std::make_shared`.
///
/// Each firing of a start trigger starts every definition with that start trigger once; a definition's end trigger
/// stops what it has played and a start that still waits.
class AudioClipController final : public Object {
public:
    static constexpr std::string_view BGM_CLIP = "BGM";
    static constexpr float BGM_VOLUME = 0.3f;

    AudioClipController(const MovieScene& scene, std::shared_ptr<const TimeProcessor> clock,
                        audio::AudioController& audio)
        : _scene(scene), _timeProcessor(std::move(clock)), _audio(audio) {}

    /// A broken definition is logged and skipped. Starts the music unless the scene has clips but nothing to
    /// trigger them.
    void Setup();
    /// Forgets what was played and waits, and starts the music afresh.
    void Reset();
    /// Stops no sound.
    void Dispose();

private:
    void PlayBgm();
    void PlayClip(size_t definition);
    void PlayNow(size_t definition);
    void StopClip(size_t definition);
    void ForgetAll();

    Task<> AudioClipAwaiter(size_t definition, CancellationToken token);

    const MovieScene& _scene;
    std::shared_ptr<const TimeProcessor> _timeProcessor;
    audio::AudioController& _audio;
    /// The delayed start that waits, for each definition by its place in the scene.
    std::map<size_t, CancellationSource> _audioCancellations;
    /// Every id played for each definition since the last reset, in order.
    std::map<size_t, std::vector<int>> _clipIdsByDefinitions;
    std::vector<Subscription> _subscriptions;
};

} // namespace tallowby::game
