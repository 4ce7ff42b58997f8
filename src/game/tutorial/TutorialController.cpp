/*
 * Plays tutorial steps one at a time, from the trigger that starts a step to the saved closing of
 * its chain. OnTrigger picks a step, and PlayStep waits for its target, shows the hider, arrow and
 * bubble, and then waits for an action or a tap. FinishStepPlaying raises a trigger of its own,
 * through which the next step of a chain starts. The step being played is the shared state: while
 * it is set, new triggers are dropped, so each way out of a step has to go through EndStep.
 */
#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/AppEvents.h"
#include "game/app/AppContent.h"
#include "game/app/SkipHandlers.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/input/CustomInputModule.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/player/Player.h"
#include "game/data/player/TutorialController.h"
#include "game/level/views/round/TutorialMechView.h"
#include "game/tutorial/gfx/TutorialBubble.h"
#include "game/tutorial/targets/TutorialObjectController.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/core/ScopeGuard.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "services/logging/Syslog.h"

namespace tallowby::game {
namespace {

using Status = TutorialEvent::TutorialStatus;

/// The longest wait for a window's opening animation.
constexpr double MAX_SETTLING_SECONDS = 1;

// Blocks input both to the UI and outside it for as long as the object lives.
struct AllInputLock {
    UiLock ui;
    NonUiInteractionLock nonUi;
};

void LogSys(const TutorialStepLibItem& step, std::string_view message) {
    Syslog::LogInfo(fmt::format("Tutorial: step id{}: {}", step.id, message));
}

bool TracksAction(const TutorialStepLibItem& step) {
    return step.actionMode || step.m3Mode;
}

std::shared_ptr<TutorialObjectController> CreateTarget(const TutorialStepLibItem& step) {
    auto target = TutorialObjectController::Create(step.m3Mode ? TutorialObject::Match3Step : step.object.typeId,
                                                   step.object.params);
    // Checked here because PlayStep later casts the target of such a step with an unchecked static
    // cast.
    if (const TutorialObjectController& made = *target;
        TracksAction(step) && !dynamic_cast<const TutorialActionObjectController*>(&made))
        throw std::invalid_argument(TypeName(typeid(made)) + " is not inherits TutorialActionObjectController!");
    return target;
}

/// The ribbon of the window on top, if it has one. A wide window leaves a bubble little room but over itself, where
/// the bubble should not hide the window's title.
Ref<Node> TopWindowRibbon() {
    const Ref<Window> window = WindowManager::Instance().TopWindow();
    const Ref<Node> ribbon = window ? window->GetNode().FindDescendant("Ribbon") : nullptr;
    return ribbon && ribbon->IsActiveInHierarchy() ? ribbon : nullptr;
}

/// Without its face a scripted step would hold the board to a move that nobody shows.
void SkipScriptedSteps() {
    if (TutorialMechView* view = TutorialMechView::TryInstance())
        view->TrySkipAllMechSteps();
}

} // namespace

TutorialController::TutorialController() {
    // Steps keep the library's order, which decides between several steps that fit one trigger. A
    // step that fails its check throws before the views are made.
    for (const Step& step : TutorialStepLibrary::Instance().EnumerateItems()) {
        CheckStep(*step);
        _steps.emplace_back(step, TutorialTriggerController(step->trigger));
    }
    assets::IAssetFactory& mainUi = GameAssetsController::Instance().MainUi();
    _hider = mainUi.Instantiate<TutorialHider>("TutorialHider", AppContent::Instance().tutorialCanvas->GetNode());
    _arrow = mainUi.Instantiate<TutorialArrow>("TutorialArrow", _hider->GetNode());
    _bubble = mainUi.Instantiate<TutorialBubble>("TutorialBubble", _hider->GetNode());
}

void TutorialController::CheckStep(const TutorialStepLibItem& step) {
    const auto require = [&](bool holds, std::string_view need) {
        if (!holds)
            throw std::invalid_argument(fmt::format("Tutorial step (id{}) requires {}!", step.id, need));
    };
    require(step.trigger.typeId != TutorialTrigger::None, "a trigger");
    // A target or m3-mode is enough for either kind of step. Without them there is no action to
    // track, so the step has to be a message that a tap ends.
    if (step.m3Mode || step.object.typeId != TutorialObject::None)
        return;
    require(!step.actionMode, "target object or m3-mode for action");
    require(!step.bubble.text.empty(), "message or target object or m3-mode for show");
}

void TutorialController::OnTrigger(TutorialTrigger trigger) {
    // Triggers that come during a step are not queued.
    if (_playingStep)
        return;
    for (const auto& [step, triggerController] : _steps) {
        // The first step that fits ends the search, even when its chain is only closed and nothing
        // is played.
        if (step->trigger.typeId == trigger && triggerController.IsActivationAllowed(_lastFinishedStep.get()) &&
            !Player::Instance().Tutorial().IsStepClosed(step->id)) {
            if (IsChainMadeAlready(step)) {
                LogSys(*step, "its chain was done without the tutorial");
                CloseChain(step);
            } else {
                PlayStep(step).Forget();
            }
            return;
        }
    }
}

bool TutorialController::IsChainMadeAlready(const Step& step) {
    // One action already made anywhere in the enumerated chain counts for the whole chain.
    return std::ranges::any_of(TutorialStepLibrary::Instance().EnumerateChainedItems(step), [](const Step& next) {
        return TutorialObjectController::IsActionMadeAlready(next->object.typeId, next->object.params);
    });
}

void TutorialController::CloseChain(const Step& step) {
    // A level's chain plays at each try of the level, as its scripted steps do.
    const Step initialStep = TutorialStepLibrary::Instance().GetChainInitialStep(step);
    // A chain is saved under the id of its first step, so closing it after the last step keeps the
    // first from starting again.
    if (initialStep->trigger.typeId != TutorialTrigger::Match3UsualLevelStarted)
        Player::Instance().Tutorial().CloseStep(initialStep->id);
}

Task<> TutorialController::PlayStep(Step step) {
    LogSys(*step, "start playing");
    AnalyticsService::LogEvent(TutorialEvent(Status::Start, step->id));
    _playingStep = step;
    // Remembered so that the waits below end when this screen does, whichever screen is current by
    // then.
    _stepScreen = ScreenManager::Instance().CurrentScreen();
    _isSkippedForDebug = false;
    try {
        const Target target = CreateTarget(*step);
        co_await WaitForTarget(target);
        co_await ShowStepGfx(step, target);

        // Added only after the graphics are shown, so a skip takes effect in the last wait. The
        // guard removes the handler when that wait throws, too.
        SkipHandlers::AddSkipHandler(this, [this] { _isSkippedForDebug = true; });
        const ScopeGuard removeSkipHandler([this] { SkipHandlers::RemoveSkipHandler(this); });
        co_await (TracksAction(*step) ? WaitForAction(std::static_pointer_cast<TutorialActionObjectController>(target))
                                      : WaitForTap());
    } catch (...) {
        // Without this a step cancelled with its screen would block later triggers. Such a step
        // doesn't become the last finished one, and its chain isn't closed, so it can be played
        // again.
        EndStep();
        SkipScriptedSteps();
        throw;
    }
    // Kept outside the try block: by the time this returns, the next step may be playing, and
    // EndStep would end that one.
    FinishStepPlaying(step);
}

Task<> TutorialController::WaitForTarget(Target target) {
    // A target that is ready at once costs neither a wait nor a lock.
    if (target->TryGetReady())
        co_return;
    std::optional<UiLock> lock;
    if (target->LocksUiWhileWaiting())
        lock.emplace();
    co_await WaitOnScreen([target] { return target->TryGetReady(); });
}

Task<> TutorialController::WaitUntilWindowRests(Target target) {
    const double deadline = Time::Now() + MAX_SETTLING_SECONDS;
    // The window rests when two samples of the holes are equal. With samples A, B, B the loop ends
    // at the third; a target without holes equals the empty start value and ends it at once. The
    // deadline covers a target that keeps moving.
    for (std::vector<TutorialHiderHoleData> before; Time::Now() < deadline;) {
        if (auto holes = target->EnumerateHolesForHider(); std::exchange(before, holes) == holes)
            break;
        // The opening animation may not have moved yet by the next frame.
        co_await DelayFrames(2);
    }
}

Task<> TutorialController::ShowStepGfx(Step step, Target target) {
    LogSys(*step, "show gfx");
    // Held until the arrow and the bubble have appeared, so a tap during their animations does
    // nothing.
    const AllInputLock lock;
    if (WindowManager::Instance().HasOpenedWindows())
        co_await WaitUntilWindowRests(target);

    // Taken only after the window has come to rest, because the rects are fixed from here on.
    const std::vector<TutorialHiderHoleData> holes = target->EnumerateHolesForHider();
    _hider->Show(step->hiderEnabled, holes);
    std::vector<Rect> targets;
    for (const TutorialHiderHoleData& hole : holes)
        targets.push_back(hole.vpRect);
    if (const auto arrow = target->GetArrow()) {
        const TutorialHiderHoleData pointedAt = TutorialHiderHoleData::Create(*arrow->target, {});
        // The arrow is shown before the bubble because its own rect joins the list that the bubble
        // gets.
        co_await _arrow->ShowAsync(_hider->PlaceOf(pointedAt.vpRect.Center()), arrow->placement);
        targets.push_back(pointedAt.vpRect);
        targets.push_back(_arrow->ScreenRect());
    }
    if (!step->bubble.text.empty()) {
        if (const Ref<Node> ribbon = TopWindowRibbon())
            targets.push_back(TutorialHiderHoleData::Create(*ribbon, {}).vpRect);
        co_await _bubble->ShowAsync(step->bubble, targets);
    }
}

Task<> TutorialController::WaitForAction(std::shared_ptr<TutorialActionObjectController> target) {
    std::optional<NonUiInteractionLock> lock;
    if (!target->NeedNonUiInteractionForAction())
        lock.emplace();

    CustomInputModule& input = CustomInputModule::Instance();
    // Set up before the input is restricted, so the restriction is undone however the wait ends,
    // including by an exception.
    const ScopeGuard endTracking([&] {
        input.ClearNonBlockedObjects();
        input.allowEveryObjects = true;
        target->EndActionTracking();
    });
    // With allowEveryObjects off, this object is the exception that lets the player make the
    // action.
    input.AddNonBlockedObject(target->NeededGuiObjectForAction());
    input.allowEveryObjects = false;
    target->BeginActionTracking();
    co_await WaitOnScreen([this, target] { return _isSkippedForDebug || target->IsActionDone(); });
}

Task<> TutorialController::WaitForTap() {
    // The press is read straight from Input, so it ends the step although the locks keep it from
    // the UI and the game.
    const AllInputLock lock;
    co_await WaitOnScreen([this] { return _isSkippedForDebug || Input::Instance().AnyWentDown(); });
    // The press must be over before anything else can see it.
    co_await NextFrame();
}

Task<> TutorialController::WaitOnScreen(std::function<bool()> condition) {
    // The screen is tested before the condition, so a condition isn't asked about a screen that
    // has gone. The error it throws ends up in PlayStep, which ends the step.
    return WaitUntil([screen = _stepScreen, condition = std::move(condition)] {
        if (!screen || !screen->IsWorking())
            throw CancelledError();
        return condition();
    });
}

void TutorialController::EndStep() {
    // The log line needs the step, so it comes before the pointer is cleared. Call this only while
    // a step is playing.
    LogSys(*_playingStep, "hide gfx");
    _playingStep = nullptr;
    _arrow->HideInstantly();
    _bubble->HideInstantly();
    _hider->Hide();
}

void TutorialController::FinishStepPlaying(const Step& step) {
    const bool skipped = _isSkippedForDebug;
    AnalyticsService::LogEvent(TutorialEvent(skipped ? Status::Fail : Status::Complete, step->id));
    // The step must be ended and recorded as the last finished one before OnTrigger runs, which
    // refuses triggers during a step and checks the next one against the last finished.
    EndStep();
    _lastFinishedStep = step;
    if (skipped)
        SkipScriptedSteps();
    else
        OnTrigger(TutorialTrigger::TutorialStepFinished);
    // Relies on PlayStep having set the playing step by the time OnTrigger returns. In a chain of
    // two, the first step's end starts the second and closes nothing; the second's end starts
    // nothing and closes the chain. A skipped step closes it at once.
    if (!_playingStep)
        CloseChain(step);
}

} // namespace tallowby::game
