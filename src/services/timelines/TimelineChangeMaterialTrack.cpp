/*
 * Swaps the material of the bound drawable while a clip is active and puts the first one back
 * afterwards. The original is kept in the track rather than in the mixer, so a further mixer of
 * the same track does not take a swapped material for it.
 */
#include "services/timelines/TimelineChangeMaterialTrack.h"

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace tallowby::timelines {

REGISTER_TRACK(TimelineChangeMaterialTrack);

void TimelineChangeMaterialClip::Bind(Fields& fields) {
    TimelineClip::Bind(fields);
    fields.Required("materialToSet", materialToSet);
}

class TimelineChangeMaterialTrack::Mixer final : public TrackMixer {
public:
    explicit Mixer(TimelineChangeMaterialTrack& track) : _track(track) {}

    void ProcessFrame(const TimelineFrame& frame) override {
        _cachedRender = frame.bound ? frame.bound->Get<Drawable>() : nullptr;
        if (!_cachedRender)
            return;
        // This asks whether a material was recorded, not whether it is null, so a null original is
        // recorded just once too.
        if (!_track._originalMaterial)
            _track._originalMaterial = _cachedRender->material;
        const auto active = std::ranges::find_if(_track.clips, [&](auto& clip) { return frame.Weight(clip) > 0; });
        _cachedRender->material = active == _track.clips.end() ? *_track._originalMaterial : active->materialToSet;
    }

    void OnDirectorStopped() override {
        // A cached drawable means that ProcessFrame got past its early return and recorded the
        // original, so the optional holds a value here.
        if (_cachedRender)
            _cachedRender->material = *_track._originalMaterial;
    }

private:
    TimelineChangeMaterialTrack& _track;
    Ref<Drawable> _cachedRender;
};

std::unique_ptr<TrackMixer> TimelineChangeMaterialTrack::CreateTrackMixer() {
    return std::make_unique<Mixer>(*this);
}

} // namespace tallowby::timelines
