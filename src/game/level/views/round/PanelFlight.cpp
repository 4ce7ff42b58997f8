/*
 * Works out where, how long and along what path things fly between board and panels, with random
 * variation in time and curve.
 */
#include "game/level/views/round/PanelFlight.h"

#include "game/level/Match3ScreenCore.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {

Vec3 PanelPointOnBoard(Vec3 uiPoint) {
    return Match3ScreenCore::Scene().UiPointToLayer(uiPoint, *Match3ScreenCore::Layers().aboveUi);
}

float FlightDuration(Vec3 from, Vec3 to, float secondsPerUnit) {
    // Depth is ignored. Ten units at 0.06 take 0.57 to 0.66 s.
    return glm::length(Vec2(to - from)) * secondsPerUnit * Random::Shared().Range(0.95f, 1.1f);
}

Tween CurvedFlight(Node& node, Vec3 to, float duration) {
    constexpr float MAX_BULGE = 2.5f;
    // Reads the node's present position, so the node must be placed at its start before this call.
    const Vec3 middle = (node.LocalPosition() + to) / 2.0f + Vec3(Random::Shared().Range(-MAX_BULGE, MAX_BULGE), 0, 0);
    return tween::LocalPath(node, {middle, to}, duration, PathType::CatmullRom).SetEase(Ease::Linear);
}

} // namespace tallowby::game
