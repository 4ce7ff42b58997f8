#pragma once

#include <optional>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/SizedContent.h"

namespace tallowby::platform {

/// Settles the layouts of a node and of its active descendants now, instead of before the next drawing.
void RebuildLayout(Node& node);

/// The base of the components that size or place nodes.
class LayoutController : public Component {
public:
    virtual void Arrange(Axis axis) = 0;

private:
    void OnEnable() override;
    void OnDisable() override { _everyFrame.Reset(); }
    /// Whether no other controller's pass covers this one.
    bool IsOutermost() const;

    Subscription _everyFrame;
};

/// Sizes its node to the text or the layout group on it. Fields: `width`, `height`, `maxWidth`.
class SizeFitter : public LayoutController {
public:
    /// Empty along an axis that it does not fit.
    std::optional<float> FittedSize(Axis axis) const;

    void Arrange(Axis axis) override;
    void Bind(Fields& fields) override;

    bool width = false;
    bool height = false;
    /// A text that would be wider wraps or shrinks.
    std::optional<float> maxWidth;
};

/// Tells the layout group on the parent how to treat this node.
/// Fields: `minWidth`, `minHeight`, `flexible`, `ignore`.
class LayoutElement : public Component {
public:
    void Bind(Fields& fields) override;

    /// When set, the group sizes the node: to this, or to its text or its own group if that needs more.
    std::optional<float> minWidth;
    std::optional<float> minHeight;
    /// Its share of the room left over in a row or column. The node starts from its minimum, or from nothing.
    float flexible = 0;
    bool ignore = false;
};

} // namespace tallowby::platform
