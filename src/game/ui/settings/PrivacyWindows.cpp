/*
 * Connects the buttons of the privacy and terms windows to web pages, to other windows and to the
 * player's record. The pages of the privacy window go through OpenPage, which checks the
 * connection first. The agreement window records consent in _isAgreeClicked and in the player's
 * data, and its closing step then either lets loading go on or quits.
 */
#include "game/ui/settings/PrivacyWindows.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/player/Player.h"
#include "platform/Engine.h"
#include "platform/device/Device.h"
#include "platform/scene/Fields.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::game {
namespace {

const std::string& PrivacyPolicyUrl() {
    return configuration::ConfigurationData::Instance().privacyPolicyUrl;
}

} // namespace

REGISTER_COMPONENT(PrivacyPolicyWindow);
REGISTER_COMPONENT(DeleteAccountWindow);
REGISTER_COMPONENT(TermsAgreementWindow);

void PrivacyPolicyWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("termsOfUseButton", _termsOfUseButton)("privacyPolicyButton", _privacyPolicyButton);
    fields("deleteYourAccountButton", _deleteYourAccountButton);
}

void PrivacyPolicyWindow::PerformBeginWork() {
    Listen(_termsOfUseButton, [this] { OpenPage(ControlLibrary::Client().termsOfUseUrl); });
    Listen(_privacyPolicyButton, [this] { OpenPage(PrivacyPolicyUrl()); });
    Listen(_deleteYourAccountButton, [this] {
        WindowManager::Instance().OpenDeleteAccountWindow();
        Close();
    });
}

// The window closes in both cases, so without a connection the player is left with the notice
// about it and not with this window.
void PrivacyPolicyWindow::OpenPage(const std::string& url) {
    if (InternetChecker::IsConnectionAvailable())
        Device::Instance().OpenUrl(url);
    else
        WindowManager::Instance().OpenNoInternetWindow();
    Close();
}

void TermsAgreementWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("agreeButton", _agreeButton)("privacyButton", _privacyButton);
}

void TermsAgreementWindow::PerformBeginWork() {
    Listen(_agreeButton, [this] { OnAgreeClick(); });
    // Unlike OpenPage, this leaves the window open, because the player still has to agree after
    // reading the policy.
    Listen(_privacyButton, [] {
        if (InternetChecker::IsConnectionAvailable())
            Device::Instance().OpenUrl(PrivacyPolicyUrl());
    });
}

// The flag alone decides here, whatever it was that closed the window.
void TermsAgreementWindow::PerformOnClosed() {
    if (_isAgreeClicked)
        InvokeOnce(_onDone);
    else
        Engine::Instance().Quit();
}

void TermsAgreementWindow::OnAgreeClick() {
    // The flag has to be set before Close, or PerformOnClosed would take the click for a refusal
    // and quit. The consent is also stored before _onDone runs.
    _isAgreeClicked = true;
    Player::Instance().GetData().privacyAccept = true;
    Player::Instance().SaveDataToStorage();
    Close();
}

} // namespace tallowby::game
