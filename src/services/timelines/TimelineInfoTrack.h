#pragma once

#include <string>
#include <vector>

#include "platform/animation/TimelineTrack.h"

namespace tallowby::timelines {

/// Plays nothing: it records which scene node each of its timeline's other tracks is meant for, so that a timeline
/// from a bundle can be bound to a scene.
class TimelineInfoTrack : public TimelineTrack {
public:
    struct TLInfo {
        void Bind(Fields& fields) { fields.Required("bindingName", bindingName)("bingingObject", bingingObject); }
        bool operator==(const TLInfo&) const = default;

        /// A track's name.
        std::string bindingName;
        /// The scene path of its node. The spelling is part of the stored data.
        std::string bingingObject;
    };

    std::vector<TLInfo> info;

    /// Makes the names of the tracks of the director's timeline unique, and records their bindings. An unbound track
    /// keeps its old record.
    void SaveInfo(const TimelineDirector& director);

    void Read(const DataReader& data, Fields common) override { data.Read(common("info", info)); }
};

} // namespace tallowby::timelines
