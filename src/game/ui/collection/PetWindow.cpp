/*
 * Fills the window with a chapter's pet in two steps. Load keeps the params and sets the texts at
 * once, then starts LoadPreview without waiting for it, so the pet itself appears once its bundle
 * has loaded. PerformEndWork decides from the same params whether to give the bundle's factory
 * back.
 */
#include "game/ui/collection/PetWindow.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/meta/island/PetPreview.h"
#include "game/meta/island/SceneDecorController.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {

REGISTER_COMPONENT(PetWindow);

void PetWindow::Load(PetParams params) {
    _params = std::move(params);
    const QuestChapterLibItem& chapter = *_params.chapterLibItem;
    const bool isDrop = _params.mode == PetParams::Mode::Drop;

    // A drop has a general title and names the pet on a line of its own. A preview puts the name
    // in the title, so that line is hidden.
    SetTitle(isDrop ? LocaleLibrary::Locale().windows.petPreview.title : chapter.petName);
    _petDescription->SetText(chapter.petDescription);
    _petName->GetNode().SetActive(isDrop);
    _petName->SetText(chapter.petName);
    LoadPreview().Forget();
}

void PetWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("petName", _petName)("petDescription", _petDescription)("previewContainer", _previewContainer);
}

void PetWindow::PerformEndWork() {
    // The island on show shares its own pet's factory.
    if (_params.mode == PetParams::Mode::Preview &&
        _params.chapterLibItem->location != SceneDecorController::Instance().CurrentLocationId())
        GameAssetsController::Instance().ReleaseAssetFactory(_previewFactory);
}

Task<> PetWindow::LoadPreview() {
    const CancellationToken token = WorkToken();
    _previewFactory = co_await GameAssetsController::Instance().GetAssetFactoryAsync(
        _params.chapterLibItem->Location()->PetBundle(), false, token);
    // The window's work may have ended during the wait, and then no pet may be made in its
    // container.
    token.ThrowIfCancelled();
    // After a failed load the texts stay and the container is left empty.
    if (_previewFactory->Status() != assets::LoadingStatus::Success)
        co_return;

    const auto preview = _previewFactory->Instantiate<PetPreview>("PetObject", _previewContainer);
    Node& pet = preview->GetNode();
    pet.SetLocalPosition(preview->viewOffset);
    // Only the turn about y comes from the preview's settings; x and z keep the angles that the
    // object was made with.
    pet.SetLocalEuler({pet.LocalEuler().x, preview->rotation, pet.LocalEuler().z});
    pet.SetLocalScale(preview->scale);
    pet.SetLayerRecursively(Layers::UI);
}

} // namespace tallowby::game
