#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace tallowby::platform {

class StateBehaviour;

/// One state as content describes it. All animators made from one template share it.
struct AnimatorState {
    /// A behaviour with its fields read, from which each animator copies its own.
    struct Prototype {
        /// A map with "type" and the behaviour's fields.
        static Prototype Read(const DataReader& data);
        std::shared_ptr<StateBehaviour> Instantiate() const;

        std::string type;
        std::shared_ptr<StateBehaviour> original;
    };

    /// Reads a map of states by name, and checks their transitions and channels.
    static std::vector<AnimatorState> ReadAll(const DataReader& data);

    std::string name;
    AnimationClip clip;
    /// The trigger that leads here from any state; by default the state's name.
    std::string trigger;
    /// Where triggers lead from this state alone.
    std::map<std::string, std::string> when;
    /// The state that follows after one full play.
    std::string next;
    /// Seconds of cross-fade when a trigger or `next` leads here.
    float fade = 0;
    std::vector<Prototype> behaviours;
};

} // namespace tallowby::platform
