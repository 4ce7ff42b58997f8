#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace tallowby::platform {
class DataReader;
class Timeline;
} // namespace tallowby::platform

namespace tallowby::game {

/// Gives the timeline director on its node another timeline on a screen that is wider than it is high, for motion
/// that must land elsewhere in a wide layout. Field: `timeline` (an asset's name, or the timeline itself).
class LandscapeTimeline final : public Component {
public:
    void Bind(Fields& fields) override;

private:
    struct Source {
        static Source Read(const DataReader& data);

        std::shared_ptr<Timeline> timeline;
    };

    void OnWake() override;

    Source _source;
};

} // namespace tallowby::game
