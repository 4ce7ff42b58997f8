/*
 * Reads an animator's states from content and makes behaviours from their prototypes. `ReadAll`
 * reads all states first and checks transitions afterwards, so a state may name one that comes
 * later.
 */
#include "platform/animation/AnimatorState.h"

#include "platform/animation/Rig.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/core/Guarded.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

// `trigger` starts as the name and is replaced if content sets it. `fields` hands the state's
// settings to the clip's reader, since one map holds both settings and channels.
AnimatorState ReadState(const std::string& name, const DataReader& data) {
    AnimatorState state{.name = name, .trigger = name};
    Fields fields;
    fields("trigger", state.trigger)("when", state.when)("next", state.next)("fade", state.fade);
    fields("behaviours", state.behaviours);
    state.clip = AnimationClip::Read(data, fields);
    // Without an origin there is no node to link against, so this step is left out.
    if (Node* root = data.Origin())
        Rig(*root).Link(state.clip);
    return state;
}

void CheckTransitions(const AnimatorState& state, const std::vector<AnimatorState>& states) {
    const auto check = [&](const std::string& name) {
        if (std::ranges::find(states, name, &AnimatorState::name) == states.end())
            throw DataError(state.name + ": there is no state \"" + name + '"');
    };
    if (!state.next.empty())
        check(state.next);
    for (const auto& [trigger, destination] : state.when)
        check(destination);
}

} // namespace

AnimatorState::Prototype AnimatorState::Prototype::Read(const DataReader& data) {
    Prototype prototype{data["type"].AsText()};
    prototype.original = TypeRegistry<StateBehaviour>::Make(prototype.type);
    data.Read(Fields::Of(*prototype.original), {"type"});
    return prototype;
}

// Copies the fields from the original into a new object of the same type, so each `Find` succeeds.
// `OnCreate` comes last so that it sees the values from content.
std::shared_ptr<StateBehaviour> AnimatorState::Prototype::Instantiate() const {
    const auto copy = TypeRegistry<StateBehaviour>::Make(type);
    const Fields source = Fields::Of(*original);
    for (const Fields fields = Fields::Of(*copy); const Field& field : fields.All())
        field.type->assign(field.address, source.Find(field.name)->address);
    Guarded([&] { copy->OnCreate(); });
    return copy;
}

std::vector<AnimatorState> AnimatorState::ReadAll(const DataReader& data) {
    std::vector<AnimatorState> states;
    for (const auto& [name, state] : data.Members())
        DataReader::Within(name, [&] { states.push_back(ReadState(name, state)); });
    for (const AnimatorState& state : states)
        CheckTransitions(state, states);
    return states;
}

} // namespace tallowby::platform
