/*
 * Connects animator triggers to sound clips. `Setup` gathers the trigger behaviours and subscribes
 * each usable definition by its index in the scene, which is also the key to its waiting start and
 * its played clip ids, so the definitions must keep their order. A start goes to `PlayClip`, which
 * plays at once or leaves the clip to `AudioClipAwaiter`; an end goes to `StopClip`, which deals
 * with both cases. `Reset` keeps the subscriptions, while `Dispose` drops them.
 */
#include "game/movies/AudioClipController.h"

#include <algorithm>

#include "game/movies/MovieBehaviours.h"
#include "game/movies/TimeProcessor.h"
#include "platform/animation/Animator.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "services/audio/AudioController.h"

namespace tallowby::game {

void AudioClipController::Setup() {
    std::vector<Ref<AudioClipTriggerBehaviour>> behaviours;
    for (const Ref<Animator>& animator : _scene.animators)
        if (animator)
            std::ranges::move(animator->Behaviours<AudioClipTriggerBehaviour>(), std::back_inserter(behaviours));
    // A scene with neither behaviours nor definitions passes this test and still gets its music.
    if (behaviours.empty() && !_scene.audioClipDefinitions.empty()) {
        Log::Error("There are no AudioClipTriggerBehaviour in any animators");
        return;
    }
    // Several behaviours may carry the same trigger, and a definition listens to all of them.
    const auto carrying = [&](const std::string& trigger) {
        std::vector<Ref<AudioClipTriggerBehaviour>> found;
        std::ranges::copy_if(behaviours, std::back_inserter(found),
                             [&](const auto& item) { return item->trigger == trigger; });
        return found;
    };

    for (size_t index = 0; index < _scene.audioClipDefinitions.size(); ++index) {
        const AudioClipDefinition& definition = _scene.audioClipDefinitions[index];
        if (definition.startTrigger.empty()) {
            Log::Error("AudioClipController: start trigger is empty");
            continue;
        }
        const auto starts = carrying(definition.startTrigger);
        if (starts.empty()) {
            Log::Error("There is no AudioClipTriggerBehaviour with START trigger '{}' in any animator",
                       definition.startTrigger);
            continue;
        }
        // Without an end trigger `ends` goes unused, as both uses below test for the empty trigger
        // first.
        const auto ends = definition.endTrigger.empty() ? starts : carrying(definition.endTrigger);
        // Checked before anything is subscribed, so a skipped definition leaves no listener
        // behind.
        if (!definition.endTrigger.empty() && ends.empty()) {
            Log::Error("There is no AudioClipTriggerBehaviour with END trigger '{}' in any animator",
                       definition.endTrigger);
            continue;
        }
        if (!definition.endTrigger.empty())
            for (const auto& end : ends)
                _subscriptions.push_back(
                    end->OnTriggerCalled.Subscribe([this, index](const std::string&) { StopClip(index); }));
        for (const auto& start : starts)
            _subscriptions.push_back(
                start->OnTriggerCalled.Subscribe([this, index](const std::string&) { PlayClip(index); }));
    }
    PlayBgm();
}

void AudioClipController::PlayBgm() {
    // `Reset` comes here after forgetting the clip ids, so sounds are stopped as a whole instead
    // of one by one.
    _audio.StopSounds(true);
    _audio.StopMusic(true);
    _audio.PlayClip(BGM_CLIP, BGM_VOLUME, true, audio::FadingType::None, audio::AudioType::Music);
}

void AudioClipController::PlayClip(size_t definition) {
    if (_scene.audioClipDefinitions[definition].delay > 0 && !_audioCancellations.contains(definition)) {
        // The entry marks the definition as waiting until the awaiter finishes or the wait is
        // cancelled.
        const CancellationSource& source = _audioCancellations[definition];
        AudioClipAwaiter(definition, source.Token()).Forget();
        return;
    }
    PlayNow(definition);
}

void AudioClipController::PlayNow(size_t definition) {
    const AudioClipDefinition& clip = _scene.audioClipDefinitions[definition];
    _clipIdsByDefinitions[definition].push_back(
        _audio.PlayClip(clip.clipName, 1, clip.loop, clip.fadingType, audio::AudioType::Sound));
}

void AudioClipController::StopClip(size_t definition) {
    if (const auto waiting = _audioCancellations.find(definition); waiting != _audioCancellations.end()) {
        // The awaiter holds only a token, so it has to be cancelled before the source is erased.
        waiting->second.Cancel();
        _audioCancellations.erase(waiting);
    }
    // Each start adds an id, so a definition can have several clips to stop.
    if (const auto played = _clipIdsByDefinitions.find(definition); played != _clipIdsByDefinitions.end())
        for (const int clipId : played->second)
            _audio.StopSound(clipId, false);
}

Task<> AudioClipController::AudioClipAwaiter(size_t definition, CancellationToken token) {
    const float delay = _scene.audioClipDefinitions[definition].delay;
    // Only frames in which the movie clock plays are counted: with a delay of 1 s and a pause of 2
    // s, the clip starts about 3 s after its trigger.
    for (float counter = 0; !token.IsCancelled() && counter < delay;) {
        if (_timeProcessor->IsPlaying())
            counter += Time::Delta();
        co_await NextFrame(token);
    }
    // A cancelled wait must leave the map alone: its entry is already gone, and a newer start may
    // have put its own under the same key.
    if (token.IsCancelled())
        co_return;
    PlayNow(definition);
    _audioCancellations.erase(definition);
}

void AudioClipController::ForgetAll() {
    for (auto& [definition, source] : _audioCancellations)
        source.Cancel();
    _audioCancellations.clear();
    _clipIdsByDefinitions.clear();
}

void AudioClipController::Reset() {
    ForgetAll();
    PlayBgm();
}

void AudioClipController::Dispose() {
    // The subscriptions go first, so no trigger can begin a new wait once the old ones are
    // cancelled.
    _subscriptions.clear();
    ForgetAll();
}

} // namespace tallowby::game
