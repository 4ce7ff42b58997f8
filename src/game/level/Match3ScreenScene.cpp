/*
 * Names the scene's fields for binding, and offers two helpers over them: one turns a point of the
 * interface into a board layer's space, the other switches the board, the backdrop and their
 * cameras together.
 */
#include "game/level/Match3ScreenScene.h"

#include "game/app/AppContent.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(Match3ScreenScene);

void BoardLayers::ExplosionLayers::Bind(Fields& fields) {
    fields("back", back)("fig1", fig1)("fig2", fig2)("front", front)("fx", fx);
}

void BoardLayers::Bind(Fields& fields) {
    fields("fixBack", fixBack)("back", back)("fig1", fig1)("fig2", fig2)("seaBattle", seaBattle);
    fields("highFig", highFig)("front", front)("explosion", explosion)("seaBattleHp", seaBattleHp);
    fields("highSky", highSky)("highSky2", highSky2)("aboveUi", aboveUi);
}

Vec3 Match3ScreenScene::UiPointToLayer(Vec3 uiPoint, const Node& layer) const {
    // The two cameras have only the screen in common, so the point goes from interface world to
    // screen, to board world, to the layer's local space.
    const Vec3 screenPoint = AppContent::Instance().cameras.ui->WorldToScreenPoint(uiPoint);
    // Depth is dropped, so the result lies in the layer's own plane.
    return {Vec2(layer.WorldToLocal(frontBoardCamera->ScreenToWorldPoint(screenPoint))), 0};
}

void Match3ScreenScene::SetBoardVisible(bool isVisible) const {
    for (const Ref<Camera>& camera : {boardCamera, frontBoardCamera, bgCamera})
        camera->GetNode().SetActive(isVisible);
    board->SetActive(isVisible);
    frontBoard->SetActive(isVisible);
    // The backdrop's parent is switched, so whatever else hangs under it goes too.
    screenBg->GetNode().Parent()->SetActive(isVisible);
}

void Match3ScreenScene::Bind(Fields& fields) {
    fields("boardCamera", boardCamera)("frontBoardCamera", frontBoardCamera);
    fields("board", board)("frontBoard", frontBoard)("boardLayers", boardLayers)("poolContainer", poolContainer);
    fields("bgCamera", bgCamera)("screenBg", screenBg)("hider", hider)("movieCamera", movieCamera);
    fields("pulsatorSettings", pulsatorSettings);
}

} // namespace tallowby::game
