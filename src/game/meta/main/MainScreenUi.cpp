/*
 * Binds the main screen's scene references by field name and prepares the dividers, whose
 * background phase is computed from their place on the strip.
 */
#include "game/meta/main/MainScreenUi.h"

#include <cmath>

#include "game/meta/main/MainScreenBottomPanel.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RawImage.h"

namespace tallowby::game {

REGISTER_COMPONENT(MainScreenPageDivider);
REGISTER_COMPONENT(MainScreenUi);

void SetupTiledBg(const Node& stripChild, RawImage& image) {
    const Vec2 tile = image.texture->Size();
    // The remainder of x over the tile width becomes the starting u: at x = 700 with a tile 512
    // wide, 188 / 512 is about 0.37.
    const Vec2 start(std::fmod(stripChild.AnchoredPosition().x, tile.x) / tile.x, 0);
    image.uvRect = {start, start + stripChild.Size() / tile};
}

void MainScreenPageDivider::Load(float posX, bool frameVisible, bool frameFlipped) {
    GetNode().SetAnchoredPosition({posX, 0});
    GetNode().SetActive(false);
    // Must follow SetAnchoredPosition, because the phase is read back from the node.
    SetupTiledBg(GetNode(), *_tiledBg);
    _frame->SetActive(frameVisible);
    _frame->SetLocalScale({frameFlipped ? -1 : 1, 1, 1});
    _gold->SetActive(frameVisible);
}

void MainScreenPageDivider::Bind(Fields& fields) {
    fields("tiledBg", _tiledBg)("frame", _frame)("gold", _gold);
}

void MainScreenUi::Bind(Fields& fields) {
    fields("pageStrip", pageStrip)("slotTemplate", slotTemplate)("dividerTemplate", dividerTemplate);
    fields("bottomPanel", bottomPanel);
}

} // namespace tallowby::game
