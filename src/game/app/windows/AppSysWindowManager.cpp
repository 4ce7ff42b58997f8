/*
 * Makes a two-button dialog from a template under the interface canvas, fills in its texts and
 * connects its buttons. The awaitable form is built on the callback form: either button sets the
 * answer, and the waiting coroutine then destroys the window and returns the choice. Whoever uses
 * the callback form keeps the returned node and closes it.
 */
#include "game/app/windows/AppSysWindowManager.h"

#include "game/app/AppContent.h"
#include "game/app/windows/Window.h"
#include "platform/async/Wait.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {
namespace {

struct SysTwoButtonWindow final : Component {
    void Bind(Fields& fields) override {
        fields("dialog", dialog)("titleText", titleText)("messageText", messageText);
        fields("leftBtn", leftBtn)("leftBtnLabelText", leftBtnLabelText);
        fields("rightBtn", rightBtn)("rightBtnLabelText", rightBtnLabelText);
    }

    Ref<Node> dialog;
    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<Button> leftBtn;
    Ref<Text> leftBtnLabelText;
    Ref<Button> rightBtn;
    Ref<Text> rightBtnLabelText;
};

REGISTER_COMPONENT(SysTwoButtonWindow);

} // namespace

Ref<Node> AppSysWindowManager::OpenTwoButtonWindow(const Texts& texts, std::function<void()> leftBtnAction,
                                                   std::function<void()> rightBtnAction) {
    const AppContent& content = AppContent::Instance();
    const auto window = content.twoButtonWindow->Instantiate<SysTwoButtonWindow>(content.uiCanvas->GetNode());
    // Only the dialog node is scaled to fit; the root of the window keeps its own scale.
    window->dialog->SetLocalScale(FittingWindowScale(*window->dialog));
    window->titleText->SetText(texts.title);
    window->messageText->SetText(texts.message);
    window->leftBtnLabelText->SetText(texts.leftBtnLabel);
    window->rightBtnLabelText->SetText(texts.rightBtnLabel);
    // An empty action is not subscribed, since calling an empty std::function throws.
    if (leftBtnAction)
        window->leftBtn->clicked.Subscribe(window.Get(), std::move(leftBtnAction));
    if (rightBtnAction)
        window->rightBtn->clicked.Subscribe(window.Get(), std::move(rightBtnAction));
    return window->GetNode();
}

Task<bool> AppSysWindowManager::ShowTwoButtonDialog(Texts texts) {
    const CompletionSource<bool> answer;
    // Each callback holds its own copy of the source, and the copies share the one pending answer
    // awaited below.
    const Ref<Node> window =
        OpenTwoButtonWindow(texts, [answer] { answer.SetResult(true); }, [answer] { answer.SetResult(false); });
    const bool left = co_await answer.GetTask();
    CloseWindow(window);
    // Without this wait the caller would go on in the same frame as the call to Destroy.
    co_await NextFrame();
    co_return left;
}

} // namespace tallowby::game
