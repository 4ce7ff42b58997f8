/*
 * Swaps the timeline of a node's director when the node wakes on a wide screen. `Bind` obtains the
 * replacement through `Source::Read`, and `OnWake` hands it over.
 */
#include "game/app/LandscapeTimeline.h"

#include <stdexcept>

#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

REGISTER_COMPONENT(LandscapeTimeline);

// A map is a timeline written in place; other data is resolved as a shared timeline asset.
LandscapeTimeline::Source LandscapeTimeline::Source::Read(const DataReader& data) {
    return {data.IsMap() ? Timeline::Load(data) : data.As<std::shared_ptr<Timeline>>()};
}

void LandscapeTimeline::Bind(Fields& fields) {
    fields("timeline", _source);
}

void LandscapeTimeline::OnWake() {
    if (Screen::Width() <= Screen::Height())
        return;
    const Ref<TimelineDirector> director = GetNode().Get<TimelineDirector>();
    // Reached only on a wide screen, so a missing director goes unnoticed on a tall or square one.
    if (!director)
        throw std::runtime_error("a landscape timeline needs a timeline director on its node");
    director->SetTimeline(_source.timeline);
}

} // namespace tallowby::game
