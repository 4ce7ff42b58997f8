/*
 * Moves a time along and shows the timeline there through one mixer for each output. Play ends the
 * old run and sets a flag; the next Evaluate, called by Advance or directly, creates the mixers
 * and hands each the time and its node. Play, Stop and destruction all go through EndRun, so that
 * the mixers can take back their offsets.
 */
#include "platform/animation/TimelineDirector.h"

#include <cmath>
#include <ranges>

#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineTrack.h"
#include "platform/core/Log.h"

namespace tallowby::platform {

REGISTER_COMPONENT(TimelineDirector);
FIELD_ENUM(TimelineDirector::WrapMode, "hold", "loop");

struct TimelineDirector::Run {
    struct Output {
        // Declared before the mixer and so destroyed after it, because a mixer may refer to its
        // track.
        TrackPtr track;
        std::unique_ptr<TrackMixer> mixer;
        Ref<Node> defaultTarget;
    };

    std::vector<Output> outputs;
    /// Lets a held end be evaluated only once.
    std::optional<double> shownTime;
};

TimelineDirector::Source TimelineDirector::Source::Read(const DataReader& data) {
    return {data.IsMap() ? Timeline::Load(data) : data.As<std::shared_ptr<Timeline>>()};
}

void TimelineDirector::Bind(Fields& fields) {
    fields("timeline", _source)("wrapMode", wrapMode)("autoplay", _autoplay);
}

void TimelineDirector::SetTimeline(std::shared_ptr<Timeline> timeline) {
    if (timeline == _source.timeline)
        return;
    Stop();
    _source.timeline = std::move(timeline);
}

double TimelineDirector::Duration() const {
    return _source.timeline ? _source.timeline->Duration() : 0;
}

void TimelineDirector::Play() {
    EndRun();
    _playing = _source.timeline != nullptr;
}

void TimelineDirector::Restart(WrapMode mode) {
    time = 0;
    wrapMode = mode;
    Play();
    Evaluate();
}

void TimelineDirector::Evaluate() {
    if (!_source.timeline)
        return;
    if (!_run)
        BeginRun();

    // A track may move the time, or set off something that ends this run.
    const std::shared_ptr<Run> run = _run;
    const double now = time;
    for (const auto& [track, mixer, defaultTarget] : run->outputs) {
        const Ref<Node> bound = GetBinding(track);
        // Checked for each output, since an earlier mixer may have stopped or restarted the
        // director; the rest of an ended run is skipped.
        if (_run == run)
            Guarded([&] { mixer->ProcessFrame({*this, now, bound ? bound : defaultTarget}); });
    }
    // Left empty if a track moved the time, so that the next Advance evaluates wherever it lands.
    run->shownTime = time == now ? std::optional(now) : std::nullopt;
}

void TimelineDirector::Stop() {
    _playing = false;
    time = 0;
    EndRun();
}

void TimelineDirector::SetBinding(const TrackPtr& track, Ref<Node> node) {
    std::erase_if(_bindings, [](const auto& binding) { return binding.first.expired(); });
    _bindings[track] = std::move(node);
}

Ref<Node> TimelineDirector::GetBinding(const TrackPtr& track) const {
    const auto found = _bindings.find(track);
    return found == _bindings.end() ? nullptr : found->second;
}

void TimelineDirector::OnWake() {
    if (_autoplay)
        Play();
}

void TimelineDirector::Advance(float seconds) {
    if (!_playing)
        return;
    const double duration = Duration();
    time += seconds;
    // With a duration of 4, 4.5 becomes 0.5 in a loop and 4 when held. The held 4 then equals the
    // shown time, and nothing is evaluated again.
    time = wrapMode == WrapMode::Loop && duration > 0 ? std::fmod(time, duration) : std::min(time, duration);
    if (!_run || _run->shownTime != time)
        Evaluate();
}

void TimelineDirector::BeginRun() {
    _run = std::make_shared<Run>();
    for (const TrackPtr& track : _source.timeline->Outputs())
        if (auto mixer = track->CreateTrackMixer())
            _run->outputs.push_back({track, std::move(mixer), DefaultTarget(*track)});
}

void TimelineDirector::EndRun() {
    // The run is detached first, so a hook that stops the director does not end it twice. Going
    // backwards matters when tracks stack: over 10, offsets of 1 and 2 give 13, and the second rig
    // must return to its rest value of 11 before the first restores 10.
    if (const auto run = std::exchange(_run, nullptr))
        for (const Run::Output& output : std::views::reverse(run->outputs))
            Guarded([&] { output.mixer->OnDirectorStopped(); });
}

Ref<Node> TimelineDirector::DefaultTarget(const TimelineTrack& track) const {
    // A named track without a target drives nothing until it is bound.
    if (!track.target)
        return track.name.empty() ? &GetNode() : nullptr;
    const Ref<Node> node = GetNode().Resolve(*track.target);
    if (!node)
        Log::Warning("The director of \"{}\" finds no node \"{}\"", GetNode().Path(), *track.target);
    return node;
}

} // namespace tallowby::platform
