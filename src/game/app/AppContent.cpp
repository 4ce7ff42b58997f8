/*
 * Connects the start scene's named fields to the members through which other code reaches
 * canvases, cameras and layers. `Bind` only fills members; `Instance` becomes usable with
 * `OnWake`.
 */
#include "game/app/AppContent.h"

#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {

REGISTER_COMPONENT(AppContent);

// The strings are the keys used by the scene data, so renaming one means changing the scene too.
// The two templates are bound through `Required`, unlike the node and camera references.
void AppContent::Bind(Fields& fields) {
    fields("uiCanvas", uiCanvas)("tutorialCanvas", tutorialCanvas);
    fields("uiMainContent", uiMainContent)("uiExchangeContent", uiExchangeContent)("uiGlobalHider", uiGlobalHider);
    fields("uiCurtainsContent", uiCurtainsContent)("uiLoaderContent", uiLoaderContent);
    fields("gameCamera", cameras.game)("uiCamera", cameras.ui)("tutorialCamera", cameras.tutorial);
    fields("pirateRoot", pirateRendering.root)("pirateCamera", pirateRendering.camera);
    fields("tempStorage", tempStorage)("developerHud", developerHud);
    fields.Required("loadingScreenUi", loadingScreenUi).Required("twoButtonWindow", twoButtonWindow);
}

} // namespace tallowby::game
