/*
 * Turns the children of a node into slots along one axis, lets the concrete layout place them, and
 * writes the result to the nodes. `Arrange` and `PreferredSize` share this path, but measuring
 * gives `Place` no room, so nothing is aligned or stretched and the furthest slot end gives the
 * size. `Arrange` keeps the slots that it last applied on each axis and writes to the children
 * only when the new ones differ.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(HorizontalLayout);
REGISTER_COMPONENT(VerticalLayout);
REGISTER_COMPONENT(GridLayout);

namespace {

/// Sizes come back from a node with rounding errors, which must not count as changes.
constexpr float SAME_PLACE = 0.01f;

std::optional<float> MinSizeOf(const Node& node, Axis axis) {
    const auto element = node.Get<LayoutElement>();
    if (!element)
        return std::nullopt;
    return axis == AXIS_X ? element->minWidth : element->minHeight;
}

float FlexibilityOf(const Node& node) {
    const auto element = node.Get<LayoutElement>();
    return element ? element->flexible : 0;
}

float WantedSize(const Node& node, Axis axis) {
    // With a minimum set, the node's current size is not read, so a size that the group gave it
    // earlier cannot feed back into the next pass. A minimum of 80 with content that prefers 120
    // gives 120.
    if (const auto minSize = MinSizeOf(node, axis)) {
        const auto content = node.Get<SizedContent>();
        return std::max(*minSize, content ? content->PreferredSize(axis) : 0);
    }
    // A parent is arranged before its children, so the child's fitter has not resized it yet and
    // must be asked directly.
    const auto fitter = node.Get<SizeFitter>();
    return (fitter && fitter->IsEnabled() ? fitter->FittedSize(axis) : std::nullopt).value_or(node.Size()[axis]);
}

float LengthOfRun(int count, float size, float spacing) {
    // There is one gap fewer than there are items: 3 of size 100 with spacing 10 take 3 * 110 - 10
    // = 320.
    return static_cast<float>(count) * (size + spacing) - spacing;
}

} // namespace

bool LayoutGroup::Slot::operator==(const Slot& other) const {
    return node == other.node && std::abs(start - other.start) < SAME_PLACE && std::abs(size - other.size) < SAME_PLACE;
}

void LayoutGroup::Arrange(Axis axis) {
    std::vector<Slot> slots = WantedSlots(axis);
    // `Place` works inside the padding and counts from 0; the offset of the near edge is added
    // afterwards.
    Place(slots, axis, GetNode().Size()[axis] - padding.Total()[axis]);
    for (Slot& slot : slots)
        slot.start += axis == AXIS_X ? padding.left : padding.top;
    if (slots == _applied[axis])
        return;
    for (const Slot& slot : slots)
        Apply(slot, axis);
    _applied[axis] = std::move(slots);
}

float LayoutGroup::PreferredSize(Axis axis) {
    std::vector<Slot> slots = WantedSlots(axis);
    Place(slots, axis, std::nullopt);
    float end = 0;
    for (const Slot& slot : slots)
        end = std::max(end, slot.start + slot.size);
    // Without children only the padding is left.
    return end + padding.Total()[axis];
}

void LayoutGroup::Bind(Fields& fields) {
    fields("padding", padding)("align", align);
}

float LayoutGroup::AlignAlong(Axis axis) const {
    // The vertical fraction grows upwards while slots are counted from the top, so it is turned
    // round.
    return axis == AXIS_X ? ToFraction(align).x : 1 - ToFraction(align).y;
}

std::vector<LayoutGroup::Slot> LayoutGroup::WantedSlots(Axis axis) const {
    std::vector<Slot> slots;
    for (const auto& child : GetNode().Children())
        if (const auto element = child->Get<LayoutElement>(); child->IsActive() && !(element && element->ignore))
            slots.push_back({.node = child, .size = WantedSize(*child, axis)});
    return slots;
}

void LayoutGroup::Apply(const Slot& slot, Axis axis) {
    Node& node = *slot.node;
    const auto with = [axis](Vec2 vector, float value) {
        vector[axis] = value;
        return vector;
    };
    // Both anchors go to the same edge, left or top, so that the size delta is the size itself and
    // the slot's start is a distance from that edge.
    const float edge = axis == AXIS_X ? 0 : 1;
    const float pivot = node.Pivot()[axis];
    // The position is that of the pivot, and Y grows upwards. With start 10, size 40 and pivot
    // 0.25 it is 10 + 10 = 20 along X, but -10 - 30 = -40 along Y.
    const float position = axis == AXIS_X ? slot.start + slot.size * pivot : -slot.start - slot.size * (1 - pivot);
    node.SetAnchors(with(node.AnchorMin(), edge), with(node.AnchorMax(), edge));
    node.SetSizeDelta(with(node.SizeDelta(), slot.size));
    node.SetAnchoredPosition(with(node.AnchoredPosition(), position));
}

void LinearLayout::Bind(Fields& fields) {
    LayoutGroup::Bind(fields);
    fields("spacing", spacing)("stretch", stretch)("reverse", reverse);
}

void LinearLayout::Place(std::vector<Slot>& slots, Axis axis, std::optional<float> room) const {
    if (axis == _direction)
        return PlaceAlong(slots, room);
    // When measuring across the direction all starts stay 0, so the largest child sets the size.
    if (!room)
        return;
    for (Slot& slot : slots) {
        slot.size = stretch ? *room : slot.size;
        slot.start = (*room - slot.size) * AlignAlong(axis);
    }
}

void LinearLayout::PlaceAlong(std::vector<Slot>& slots, std::optional<float> room) const {
    if (reverse)
        std::ranges::reverse(slots);
    // Starts one gap short, since each child adds a gap and the last one needs none.
    float length = -spacing;
    float flexibility = 0;
    for (Slot& slot : slots) {
        // A flexible child gives up its wanted size and starts from its minimum; otherwise the
        // share it received last time would count as a need.
        if (const float share = FlexibilityOf(*slot.node); share > 0) {
            flexibility += share;
            slot.size = MinSizeOf(*slot.node, _direction).value_or(0);
        }
        length += slot.size + spacing;
    }
    // With room 300, spacing 10, a fixed child of 80 and two without a minimum whose shares are 1
    // and 3, the length is 100 and the spare 200, so they get 50 and 150. Without room the spare
    // is 0.
    const float spare = room.value_or(length) - length;
    const bool sharesSpare = flexibility > 0 && spare > 0;
    // The spare is negative when the children do not fit. They keep their sizes and the alignment
    // decides where they stick out: 40 too long and centred starts at -20.
    float next = sharesSpare ? 0 : spare * AlignAlong(_direction);
    for (Slot& slot : slots) {
        slot.start = next;
        slot.size += sharesSpare ? spare * FlexibilityOf(*slot.node) / flexibility : 0;
        next += slot.size + spacing;
    }
}

void GridLayout::Bind(Fields& fields) {
    LayoutGroup::Bind(fields);
    fields("cellSize", cellSize)("spacing", spacing)("columns", columns);
}

void GridLayout::Place(std::vector<Slot>& slots, Axis axis, std::optional<float> room) const {
    const int count = static_cast<int>(slots.size());
    const int perRow = ColumnCount();
    // Rounds up: 7 children at 3 per row make (7 + 2) / 3 = 3 rows.
    const int rowCount = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int index = axis == AXIS_X ? i % perRow : row;
        // Along X only the cells of this row count, which lets a short last row be aligned by
        // itself: with 7 children at 3 per row it holds min(3, 7 - 6) = 1. Along Y all rows move
        // together.
        const int inRun = axis == AXIS_X ? std::min(perRow, count - row * perRow) : rowCount;
        const float spare = room ? *room - LengthOfRun(inRun, cellSize[axis], spacing[axis]) : 0;
        slots[i].start = spare * AlignAlong(axis) + static_cast<float>(index) * (cellSize[axis] + spacing[axis]);
        slots[i].size = cellSize[axis];
    }
}

int GridLayout::ColumnCount() const {
    if (columns > 0)
        return columns;
    // The last cell needs no gap after it, so one gap is added to the room. A width of 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns, and the small tolerance keeps a
    // rounding error from making that 2.
    const float room = GetNode().Size().x - padding.Total().x + spacing.x + SAME_PLACE;
    // The result is at least 1 because `Place` divides by it, and the divisor is kept from
    // reaching zero.
    return std::max(1, static_cast<int>(room / std::max(cellSize.x + spacing.x, 1.0f)));
}

} // namespace tallowby::platform
