/*
 * Covers the screen with one of two curtains and uncovers it again. `Preload` must come first,
 * since `Show` and `Hide` use the curtains without testing for them. After that the two alternate,
 * and a call out of turn throws.
 */
#include "game/app/curtains/CurtainsManager.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/curtains/CurtainsUi.h"
#include "platform/async/Wait.h"

namespace tallowby::game {
namespace {

constexpr int COMBO_HOLD_MS = 1000;

template <class Curtain>
Ref<Curtain> MakeHidden(std::string_view templateName) {
    const auto curtain = GameAssetsController::Instance().MainUi().Instantiate<Curtain>(
        templateName, AppContent::Instance().uiCurtainsContent);
    curtain->GetNode().SetActive(false);
    return curtain;
}

} // namespace

void CurtainsManager::Preload() {
    _comboCurtainsUi = MakeHidden<ComboCurtainsUi>("ComboCurtainsUi");
    _cloudsCurtainsUi = MakeHidden<CloudsCurtainsUi>("CloudsCurtainsUi");
}

Task<> CurtainsManager::Show(CancellationToken token) {
    // Set before the first wait, so a second `Show` throws even while this one is still covering
    // the screen.
    if (std::exchange(_isShown, true))
        throw std::logic_error("Curtains is already shown");
    _shownType = currentType;

    if (_shownType == Type::Combo) {
        _comboCurtainsUi->GetNode().SetActive(true);
        _comboCurtainsUi->Load();
        // This curtain has no opening animation to wait for: it appears at once and is held for a
        // second.
        co_await Delay(COMBO_HOLD_MS, token);
    } else {
        _cloudsCurtainsUi->GetNode().SetActive(true);
        co_await _cloudsCurtainsUi->PlayIn(token);
    }
}

Task<> CurtainsManager::Hide(CancellationToken token) {
    if (!_isShown)
        throw std::logic_error("Curtains is already hidden");
    // Hiding goes by the type `Show` recorded; a changed `currentType` is refused.
    if (_shownType != currentType)
        throw std::logic_error("can't hide curtains: type mismatch");

    if (_shownType == Type::Combo) {
        _comboCurtainsUi->GetNode().SetActive(false);
    } else {
        co_await _cloudsCurtainsUi->PlayOut(token);
        _cloudsCurtainsUi->GetNode().SetActive(false);
    }
    // Cleared after the closing animation, so a `Show` during it still throws.
    _isShown = false;
}

void CurtainsManager::Dispose() {
    if (_comboCurtainsUi)
        _comboCurtainsUi->GetNode().Destroy();
    if (_cloudsCurtainsUi)
        _cloudsCurtainsUi->GetNode().Destroy();
}

} // namespace tallowby::game
