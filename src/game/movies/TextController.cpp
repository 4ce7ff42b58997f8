/*
 * Plays the scene text through its listed states, one after another, in a single coroutine. Setup
 * hides the text and starts the coroutine, which waits for the movie clock to reach each state's
 * time, places the text and runs its two animations.
 */
#include "game/movies/TextController.h"

#include <algorithm>

#include "game/app/text/TextCharAnimator.h"
#include "game/movies/TimeProcessor.h"
#include "platform/async/Wait.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

void TextController::Setup(const Ref<TextCharAnimator>& sceneTextAnimator, CancellationToken token) {
    if (_textStates.empty() || !sceneTextAnimator)
        return;
    sceneTextAnimator->GetNode().SetActive(false);
    ShowAwaiter(sceneTextAnimator, std::move(token)).Forget();
}

Task<> TextController::ShowAwaiter(Ref<TextCharAnimator> animator, CancellationToken token) {
    std::vector<const TextState*> states;
    for (const TextState& state : _textStates)
        states.push_back(&state);
    // Pointers are sorted, so the scene's own list keeps its order, and states with equal times
    // play in that order.
    std::ranges::stable_sort(states, {}, &TextState::time);

    for (const TextState* state : states) {
        // A state whose time passed while the one before was still showing starts as soon as that
        // one has left.
        while (_timeProcessor->movieTime < state->time)
            co_await NextFrame(token);
        Node& text = animator->GetNode();
        text.SetActive(true);
        if (state->position) {
            text.SetPosition(state->position->Position());
            text.SetEuler({0, 0, state->position->Euler().z});
        }
        animator->Play("In");
        while (animator->IsPlaying())
            co_await NextFrame(token);
        co_await DelaySeconds(HOLD_SECONDS, token);
        animator->Play("Out");
        while (animator->IsPlaying())
            co_await NextFrame(token);
    }
}

} // namespace tallowby::game
