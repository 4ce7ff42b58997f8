/*
 * Plays a celebration in which a text comes in over a timeline, is held and goes out, after which
 * the window closes itself. Both windows start the shared PlayAnimation without awaiting it and
 * differ in the hold; its waits take the window's work token.
 */
#include "game/ui/journey/IslandCompleteWindows.h"

#include "game/app/text/TextCharAnimator.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(IslandCompleteWindow);
REGISTER_COMPONENT(AttackIslandCompleteWindow);

template <class Params>
void CelebrationWindow<Params>::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("director", _director)("textAnimator", _textAnimator);
}

template <class Params>
Task<> CelebrationWindow<Params>::PlayAnimation(int holdMs) {
    const CancellationToken token = this->WorkToken();
    _textAnimator->GetNode().SetActive(false);
    _director->Restart();
    co_await Delay(150, token);

    _textAnimator->GetNode().SetActive(true);
    _textAnimator->Play("In");
    // Counted from the start of "In", so the hold includes the time that the text takes to appear.
    co_await Delay(holdMs, token);

    _textAnimator->Play("Out");
    // Checked frame by frame, so the window closes after "Out" whatever its length.
    while (_textAnimator->IsPlaying())
        co_await NextFrame(token);
    this->Close();
}

// The template's members are defined in this source file, so each params type needs its
// instantiation here to link elsewhere.
template class CelebrationWindow<IslandCompleteParams>;
template class CelebrationWindow<AttackIslandCompleteParams>;

void IslandCompleteWindow::PerformBeginWork() {
    PlayAnimation(3000).Forget();
}

void AttackIslandCompleteWindow::Bind(Fields& fields) {
    CelebrationWindow::Bind(fields);
    fields("hider", _hider);
}

void AttackIslandCompleteWindow::PerformBeginWork() {
    constexpr float HIDER_FADE = 0.5f;
    PlayAnimation(2000).Forget();
    // Runs beside the celebration, taking the hider to half opacity within one second.
    tween::Fade(_hider, HIDER_FADE, 1).Await(WorkToken(), OnCancel::Complete).Forget();
}

} // namespace tallowby::game
