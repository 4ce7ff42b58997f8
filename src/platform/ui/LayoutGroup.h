#pragma once

#include <array>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Layout.h"

namespace tallowby::platform {

/// Places the active children of its node. Children keep their own sizes unless they have a `SizeFitter` or a
/// `LayoutElement`. A child that is moved by other means stays there until the group's result changes, so
/// children can be animated.
///
/// Fields: `padding`, `align`.
class LayoutGroup : public LayoutController, public SizedContent {
public:
    void Arrange(Axis axis) final;
    float PreferredSize(Axis axis) final;
    void Bind(Fields& fields) override;

    Insets padding;
    Alignment align = Alignment::Center;

protected:
    /// A child's place along one axis, from the left or the top.
    struct Slot {
        Ref<Node> node;
        float start = 0;
        float size = 0;

        bool operator==(const Slot& other) const;
    };

    /// Fills in `slots`, which come with the sizes that the children ask for. There is no `room` when measuring.
    virtual void Place(std::vector<Slot>& slots, Axis axis, std::optional<float> room) const = 0;
    /// The alignment along an axis: 0 for the left or the top, 1 for the other end.
    float AlignAlong(Axis axis) const;

private:
    std::vector<Slot> WantedSlots(Axis axis) const;
    static void Apply(const Slot& slot, Axis axis);

    std::array<std::vector<Slot>, 2> _applied;
};

/// A row or a column. Fields: `spacing`, `stretch`, `reverse`, and those of `LayoutGroup`.
class LinearLayout : public LayoutGroup {
public:
    void Bind(Fields& fields) override;

    float spacing = 0;
    /// Makes every child as high as the row, or as wide as the column.
    bool stretch = false;
    /// Puts the last child first.
    bool reverse = false;

protected:
    explicit LinearLayout(Axis direction) : _direction(direction) {}

private:
    void Place(std::vector<Slot>& slots, Axis axis, std::optional<float> room) const override;
    void PlaceAlong(std::vector<Slot>& slots, std::optional<float> room) const;

    Axis _direction;
};

/// From left to right; centred unless `align` says otherwise.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(AXIS_X) {}
};

/// From top to bottom; centred unless `align` says otherwise.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(AXIS_Y) {}
};

/// Equal cells, row by row. A last row that is not full is aligned by itself.
/// Fields: `cellSize`, `spacing`, `columns`, and those of `LayoutGroup`.
class GridLayout : public LayoutGroup {
public:
    void Bind(Fields& fields) override;

    Vec2 cellSize{100};
    Vec2 spacing{0};
    /// 0 for as many as fit.
    int columns = 0;

private:
    void Place(std::vector<Slot>& slots, Axis axis, std::optional<float> room) const override;
    int ColumnCount() const;
};

} // namespace tallowby::platform
