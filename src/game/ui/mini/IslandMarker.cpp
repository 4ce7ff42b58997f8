/*
 * Places a button over a point of the island and passes its clicks on; the point is projected
 * once, in Init, so the marker does not follow later camera moves.
 */
#include "game/ui/mini/IslandMarker.h"

#include "game/app/AppContent.h"
#include "game/app/buttons/GameButton.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

Vec2 IslandMarker::GetAnchoredPosition(Vec3 worldPosition) {
    const AppContent& content = AppContent::Instance();
    const Vec2 viewport = content.cameras.game->WorldToViewportPoint(worldPosition);
    // Subtracting a half turns the 0 to 1 range into an offset from the centre. In a layer 1000
    // wide, 0.75 gives 250, while 1.3 is first clamped to 1 and gives 500, the edge.
    return content.uiMainContent->Size() * (glm::clamp(viewport, 0.0f, 1.0f) - 0.5f);
}

void IslandMarker::Init(Vec3 islandPosition, CancellationToken token) {
    _islandPosition = islandPosition;
    _token = std::move(token);
    _button->AddClickListener(this, [this] { onClicked.Invoke(); });
    SetLocked(true);
    GetNode().SetAnchoredPosition(GetAnchoredPosition(islandPosition));
    GetNode().SetActive(false);
}

void IslandMarker::SetLocked(bool locked) {
    if (locked)
        _button->Lock();
    else
        _button->Unlock();
}

void IslandMarker::Bind(Fields& fields) {
    fields("button", _button)("tutorialRect", _tutorialRect);
}

} // namespace tallowby::game
