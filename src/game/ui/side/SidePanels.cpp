/*
 * Gives the side panels their content and their clicks. The base class binds the shared parts and
 * routes the button to PerformOnClick, which each kind of panel answers by opening its window.
 * Neither kind stores the state it shows: the offer and the download are asked anew on every
 * update, so a panel is as fresh as its last UpdateContent.
 */
#include "game/ui/side/SidePanels.h"

#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/TimeUtil.h"
#include "game/data/offers/BaseSpecialOffer.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/data/player/Player.h"
#include "game/data/server/PingController.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "services/assets/WebAssetBundleLoadingGroup.h"

namespace tallowby::game {
namespace {

constexpr int TIME_UNITS_SHOWN = 2;

} // namespace

REGISTER_COMPONENT(SpecialOfferSidePanel);
REGISTER_COMPONENT(DownloadSidePanel);

void BaseSidePanel::Bind(Fields& fields) {
    fields("image", _image)("message", _message)("button", _button);
}

void BaseSidePanel::OnWake() {
    _button->AddClickListener(this, &BaseSidePanel::PerformOnClick);
}

// The type must be set first, because UpdateContent finds its offer through it.
void SpecialOfferSidePanel::Load(BankType type) {
    _type = type;
    UpdateContent();
}

void SpecialOfferSidePanel::UpdateContent() {
    // The time left is reckoned from the estimated server time and not from the device's clock.
    const int seconds = Offer().GetLeftTime(PingController::Instance().ApproximateServerTimeSec());
    _message->SetText(TimeUtil::GetShortTimeInHoursAndMin(seconds, false, TIME_UNITS_SHOWN));
}

void SpecialOfferSidePanel::PerformOnClick() {
    Offer().ShowUiWindow(_type, {});
}

// The result is not checked for null, so the type must have an offer. SidePanelManager makes a
// panel only after GetOffer has returned one for its type.
const BaseSpecialOffer& SpecialOfferSidePanel::Offer() const {
    return *Player::Instance().SpecialOffers().GetOffer(_type);
}

void DownloadSidePanel::UpdateContent() {
    _image->sprite = PreloadingBundlesHelper::ContentGroup().IsError() ? _failedStateSprite : _normalStateSprite;
}

void DownloadSidePanel::Bind(Fields& fields) {
    // The shared fields are bound by the base class, and UpdateContent needs the image among them.
    BaseSidePanel::Bind(fields);
    fields.Required("normalStateSprite", _normalStateSprite).Required("failedStateSprite", _failedStateSprite);
}

void DownloadSidePanel::PerformOnClick() {
    WindowManager::Instance().OpenDownloadWindow(PreloadingBundlesHelper::PreloadNextChapters, {});
}

} // namespace tallowby::game
