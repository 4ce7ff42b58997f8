#pragma once

#include <string>

#include "match3/core/grid/GridRect.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class HoleOverlay;
class Image;
} // namespace tallowby::platform

namespace tallowby::game {

/// A hole in the hider.
struct TutorialHiderHoleData {
    /// Over a piece of the interface.
    static TutorialHiderHoleData Create(const Node& element, std::string maskName);
    /// Over cells of the board.
    static TutorialHiderHoleData Create(match3::GridRectF m3GridRect);

    bool operator==(const TutorialHiderHoleData&) const = default;

    /// In fractions of the screen.
    Rect vpRect;
    /// The template of its shape, in the main interface bundle.
    std::string prefabName;
};

/// Darkens the screen around a step's targets. It takes no presses. Fields: `overlay`, `background`, `masksGroup`.
class TutorialHider final : public Component {
public:
    /// The anchored position, for a child, of a point given in fractions of the screen; never outside the screen.
    Vec2 PlaceOf(Vec2 viewportPoint) const;

    /// Switches it on. Call it before anything else is shown on it, which a soft mask would take for holes.
    void Show(bool showBackground, const std::vector<TutorialHiderHoleData>& holes);
    void Hide();

    void Bind(Fields& fields) override;

private:
    void AddHole(const TutorialHiderHoleData& holeData);
    void ClearHoles();
    void CutHoles();

    Ref<HoleOverlay> _overlay;
    Ref<Image> _background;
    Ref<Node> _masksGroup;
};

} // namespace tallowby::game
