#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace tallowby::platform {

class Node;
struct AnimationChannel;
struct AnimationClip;

/// Puts one node tree into the poses of clips.
///
/// A property's rest value is the one that it has when a clip starts to drive it. It gets that back as soon as a pose
/// no longer drives it, and from then on is left alone.
class Rig {
public:
    explicit Rig(Node& root);
    ~Rig();

    /// Finds the nodes and properties of `clip`, which must outlive the rig. Throws a `DataError` if one is missing or
    /// does not suit its keys. `Pose` does this by itself; it is public for checking content.
    void Link(const AnimationClip& clip);

    /// Shows `clip` at `time`. A `weight` below 1 mixes it with the pose that was showing at `BeginFade`.
    void Pose(const AnimationClip& clip, float time, float weight = 1);
    void BeginFade();

    /// Takes back what the present pose has added or multiplied, and keeps the rest of it.
    void DropOffsets();

private:
    struct Slot;
    struct ChannelLink {
        const AnimationChannel* channel;
        Slot* slot;
        int firstLane;
        int laneCount;
    };

    ChannelLink LinkChannel(const AnimationChannel& channel, Node& node);

    Ref<Node> _root;
    /// One for each whole value that any linked channel drives.
    std::vector<std::unique_ptr<Slot>> _slots;
    std::unordered_map<const AnimationClip*, std::vector<ChannelLink>> _links;
};

} // namespace tallowby::platform
