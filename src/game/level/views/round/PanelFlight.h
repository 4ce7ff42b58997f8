#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

// What the flights between the board and the panels share.

/// The place in the layer `aboveUi` at which a point of the interface is seen.
Vec3 PanelPointOnBoard(Vec3 uiPoint);

/// Seconds for the way; a little different each time, so that things that leave together do not arrive together.
float FlightDuration(Vec3 from, Vec3 to, float secondsPerUnit);

/// From where the node is, at even speed, along a curve that bulges to a random side.
Tween CurvedFlight(Node& node, Vec3 to, float duration);

} // namespace tallowby::game
