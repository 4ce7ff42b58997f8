#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

/// Leads to the terms of use, the privacy policy and the note on deleting the account, and closes on the way.
class PrivacyPolicyWindow final : public Window {
public:
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void OpenPage(const std::string& url);

    Ref<GameButton> _termsOfUseButton;
    Ref<GameButton> _privacyPolicyButton;
    Ref<GameButton> _deleteYourAccountButton;
};

/// Only says how to have the account deleted.
class DeleteAccountWindow final : public Window {};

/// Asks for agreement to the terms during loading. Closing it in any other way quits the application.
class TermsAgreementWindow final : public WindowWith<TermsAgreementParams> {
public:
    void Load(TermsAgreementParams params) override { _onDone = std::move(params.onDone); }
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void PerformOnClosed() override;
    void OnAgreeClick();

    Ref<GameButton> _agreeButton;
    Ref<GameButton> _privacyButton;
    Action _onDone;
    bool _isAgreeClicked = false;
};

} // namespace tallowby::game
