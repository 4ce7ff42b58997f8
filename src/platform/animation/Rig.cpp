/*
 * Poses a node tree by first collecting what a clip's channels want and then writing each property
 * once. Link resolves channels to slots; Pose lets the channels drive lanes or choose a switch
 * there, then writes the slots of all linked clips, so that whatever is no longer driven returns
 * to rest. Slots keep rest values and fade origins between poses, and also point to switches
 * inside the clips.
 */
#include "platform/animation/Rig.h"

#include <bitset>
#include <cmath>

#include <fmt/format.h>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimationClip.h"
#include "platform/render/Sprite.h"

namespace tallowby::platform {
namespace {

using Mode = AnimationChannel::Mode;
using Switch = AnimationChannel::Switch;

constexpr int LANES = Vec4::length();
using Lanes = std::bitset<LANES>;

// A property with a getter is numeric and needs curves, no more than it has lanes; any other needs
// switches, which Pose expects wherever there are no curves.
void CheckFit(const AnimationChannel& channel, const AnimatedProperty& property) {
    const bool numeric = static_cast<bool>(property.get);
    if (numeric == channel.curves.empty() || std::ssize(channel.curves) > property.laneCount)
        throw DataError(fmt::format("the keys of \"{}.{}\" do not suit it", channel.path, channel.property));
    if (!numeric && channel.switches.front().sprite && !property.field->As<std::shared_ptr<Sprite>>())
        throw DataError(fmt::format("\"{}.{}\" is not a sprite", channel.path, channel.property));
}

} // namespace

struct Rig::Slot {
    explicit Slot(AnimatedProperty found) : property(std::move(found)) {}

    // The first drive of a lane takes its present value for the rest. Channels of one pose then
    // stack in order: over a rest of 10, Add 3 gives 13, but Set 4 and then Add 3 give 7.
    void Drive(int lane, Mode mode, float value) {
        if (!held[lane]) {
            rest[lane] = from[lane] = property.get()[lane];
            held[lane] = true;
        }
        const float base = driven[lane] ? target[lane] : rest[lane];
        target[lane] = mode == Mode::Set ? value : mode == Mode::Add ? base + value : base * value;
        // True only while no Set has come in this pose, and worked out before the lane is marked
        // as driven.
        relative[lane] = mode != Mode::Set && (relative[lane] || !driven[lane]);
        driven[lane] = true;
    }

    float Mix(int lane, float weight) const {
        const float to = driven[lane] ? target[lane] : rest[lane];
        if (weight >= 1 || property.blend == AnimatedProperty::Blend::None)
            return to;
        const float change = to - from[lane];
        const bool angle = property.blend == AnimatedProperty::Blend::Angle;
        // An angle takes the shorter way round: from 350 to 10 the change of -340 becomes 20, so
        // half way is 360.
        return from[lane] + (angle ? std::remainder(change, 360.0f) : change) * weight;
    }

    void WriteNumbers(float weight) {
        Vec4 value = property.get();
        for (int lane = 0; lane < LANES; ++lane)
            if (held[lane])
                value[lane] = Mix(lane, weight);
        // Lanes that this pose did not drive have just got their rest value back, so they are let
        // go, and a later drive takes a fresh one. This is settled before the property is set, as
        // that may run hooks which pose again.
        if (weight >= 1)
            held = driven;
        driven.reset();
        property.set(value);
    }

    void WriteSwitch() {
        const Switch* next = std::exchange(chosen, nullptr);
        if (next == shown)
            return;
        Component& component = *property.owner.As<Component>();
        const Field& field = *property.field;
        // Going from no switch to one, the field still has its rest value, which is saved here
        // before it is overwritten.
        if (!std::exchange(shown, next) && (restHolder = MakeComponent(typeid(component))))
            field.type->assign(RestAddress(), field.address);

        if (next && next->sprite)
            *field.As<std::shared_ptr<Sprite>>() = *next->sprite;
        else if (next)
            field.type->read(field.address, DataReader(*next->value, nullptr, &component.GetNode()));
        else if (restHolder)
            field.type->assign(field.address, RestAddress());
        component.OnFieldsChanged();
    }

    void* RestAddress() const { return Fields::Of(*restHolder).Find(property.name)->address; }

    AnimatedProperty property;

    Vec4 rest{0};
    /// Where the running fade began.
    Vec4 from{0};
    Vec4 target{0};
    /// The lanes that show something other than their rest value, or are fading back to it.
    Lanes held;
    /// The lanes set by the pose that is being made.
    Lanes driven;
    Lanes relative;

    const Switch* chosen = nullptr;
    // Null while the field has its rest value.
    const Switch* shown = nullptr;
    /// A spare component of the owner's class, which can store the rest value of a field of any type.
    std::shared_ptr<Component> restHolder;
};

Rig::Rig(Node& root) : _root(root) {}

Rig::~Rig() = default;

void Rig::Link(const AnimationClip& clip) {
    // Entered first, so that a faulty clip is reported once and then plays the channels before the fault.
    const auto [entry, isNew] = _links.try_emplace(&clip);
    if (!isNew)
        return;
    for (const AnimationChannel& channel : clip.channels) {
        if (const Ref<Node> node = _root->FindDescendant(channel.path))
            entry->second.push_back(LinkChannel(channel, *node));
        else if (!channel.optional)
            throw DataError(fmt::format("no node \"{}\" below \"{}\" to animate", channel.path, _root->Path()));
    }
}

void Rig::Pose(const AnimationClip& clip, float time, float weight) {
    Link(clip);
    for (const auto& [channel, slot, firstLane, laneCount] : _links[&clip]) {
        if (!slot->property.owner)
            continue;
        const std::vector<Curve>& curves = channel->curves;
        if (curves.empty()) {
            slot->chosen = &channel->SwitchAt(time);
        } else if (curves.size() == 1) {
            const float value = curves.front().Evaluate(time);
            for (int i = 0; i < laneCount; ++i)
                slot->Drive(firstLane + i, channel->mode, value);
        } else {
            for (int i = 0; i < std::ssize(curves); ++i)
                slot->Drive(firstLane + i, channel->mode, curves[i].Evaluate(time));
        }
    }

    // By index: switching a node on runs hooks, and those may play another clip.
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = *_slots[i];
        // A numeric slot without held lanes reaches WriteSwitch too, where both pointers are null
        // and nothing is written.
        if (slot.property.owner)
            slot.held.any() ? slot.WriteNumbers(weight) : slot.WriteSwitch();
    }
}

void Rig::BeginFade() {
    for (const auto& slot : _slots)
        if (slot->property.owner && slot->held.any())
            slot->from = slot->property.get();
}

void Rig::DropOffsets() {
    for (const auto& slot : _slots) {
        // Lanes without an offset are released unwritten and keep their value. No lane is driven
        // at this point, so writing the others with weight 1 returns them to rest and releases
        // them as well.
        slot->held &= slot->relative;
        if (slot->property.owner && slot->held.any())
            slot->WriteNumbers(1);
    }
}

Rig::ChannelLink Rig::LinkChannel(const AnimationChannel& channel, Node& node) {
    const AnimatedProperty property = AnimatedProperty::Find(node, channel.property);
    CheckFit(channel, property);
    // Channels for the same property share a slot, also across clips, which lets them stack and
    // fade into one another. Each link keeps its own lanes.
    const auto known = std::ranges::find_if(_slots, [&](const auto& slot) {
        return slot->property.owner == property.owner && slot->property.name == property.name;
    });
    Slot* slot = known != _slots.end() ? known->get() : _slots.emplace_back(std::make_unique<Slot>(property)).get();
    return {&channel, slot, property.firstLane, property.laneCount};
}

} // namespace tallowby::platform
