/*
 * Loads a movie's scene and assets, builds the helpers that share one movie clock, and takes them
 * through play, ending, reset and disposal. `LoadAsync` finishes in `SwitchToDefaultState`, which
 * `Reset` also uses, so a first run and a replay start from the same point. `Win` and `Lose` only
 * set animator triggers; the ending itself begins when the end condition controller reports it,
 * and `OnDone` follows from its second event. Waiting tasks hang on three cancellation sources:
 * one for the controller's life, one for a run, and one for the part of a run before its ending.
 */
#include "game/movies/MovieController.h"

#include <algorithm>
#include <stdexcept>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/text/TextCharAnimator.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/MoviesLibrary.h"
#include "game/meta/island/CameraController.h"
#include "game/movies/AudioClipController.h"
#include "game/movies/EndConditionController.h"
#include "game/movies/MaterialPropertyController.h"
#include "game/movies/MovieBehaviours.h"
#include "game/movies/ObjectMoveController.h"
#include "game/movies/TextController.h"
#include "game/movies/TimeProcessor.h"
#include "platform/animation/Animator.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/text/Text.h"
#include "services/assets/BundleLibrary.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::game {
namespace {

constexpr std::string_view DEFAULT_TRIGGER = "Default";
constexpr std::string_view WIN_TRIGGER = "Win";
constexpr std::string_view FAIL_TRIGGER = "Fail";
constexpr std::string_view ON_STATE = "On";
constexpr std::string_view MOVIE_AUDIO_BUNDLE = "audio/movies";
constexpr std::string_view TEXT_TEMPLATE = "Match3TimeText";
constexpr float SHAKE_STRENGTH = 0.5f;

} // namespace

// Members are initialised in the order the class declares them, so `_name` reads the filled
// `_levelTimeLibItem`, not the moved-from parameter, and `_sceneName` can build on `_name`. Keep
// that order in the header. A movie named "Harbour" has the scene "Movie_Harbour".
MovieController::MovieController(LibPtr<LevelTimeLibItem> levelTimeLibItem,
                                 std::shared_ptr<assets::IAssetFactory> m3TimeFactory, Ref<Camera> movieCamera)
    : _m3TimeFactory(std::move(m3TimeFactory)), _levelTimeLibItem(std::move(levelTimeLibItem)),
      _movieCamera(std::move(movieCamera)), _name(_levelTimeLibItem->Movie()->name), _sceneName("Movie_" + _name) {}

// Defined here because the `unique_ptr` to `EndConditionController` needs the complete type to
// delete it, and the header only declares that class.
MovieController::~MovieController() = default;

void MovieController::Log(std::string_view message) const {
    platform::Log::Info("movie '{}': {}", _name, message);
}

Ref<Node> MovieController::Viewport() const {
    return _scene ? _scene->viewport : nullptr;
}

Task<> MovieController::LoadAsync(CancellationToken token) {
    Log("Load ...");
    // A dispose during the load stops it as the caller's token would.
    const CancellationSource loading = CancellationSource::Linked({token, _cancellationTokenSource.Token()});
    try {
        co_await InitScene(loading.Token());

        const CancellationToken main = _cancellationTokenSource.Token();
        const MovieScene& scene = *_scene;
        // The clock gets the controller's own token, not the linked one, so a caller who cancels
        // its token after the load does not stop the movie.
        _timeProcessor = TimeProcessor::Create(main);
        _objectMoveController = std::make_shared<ObjectMoveController>(scene, *_movieCamera, _timeProcessor);
        _materialPropertyController = std::make_shared<MaterialPropertyController>(scene, _timeProcessor);
        _audioClipController =
            std::make_shared<AudioClipController>(scene, _timeProcessor, GameAudioController::Instance());
        _endConditionController = std::make_unique<EndConditionController>(*_objectMoveController, scene);
        _textController = std::make_shared<TextController>(scene.textStates, _timeProcessor);

        for (const auto& database : scene.audioDatabases) {
            if (!database) {
                platform::Log::Error("movie '{}': an audio database of the scene is missing", _name);
                continue;
            }
            GameAudioController::Instance().AddDatabase(database);
            // Remembered so that `Dispose` takes back exactly the databases added here.
            _registeredDatabases.push_back(database);
        }

        SetupSceneText();
        for (const Ref<Animator>& animator : scene.animators) {
            if (!animator)
                continue;
            animator->keepStateWhenInactive = true;
            for (const Ref<PlaybackTimeBehaviour>& behaviour : animator->Behaviours<PlaybackTimeBehaviour>())
                behaviour->Setup(_timeProcessor);
        }
        _objectMoveController->Setup();
        _materialPropertyController->Setup();
        _audioClipController->Setup();
        _endConditionController->Setup();

        _endConditionController->OnConditionEntered.Subscribe(
            this, [this](EndCondition condition) { HandleEndLevelConditionEntered(condition); });
        _endConditionController->OnDone.Subscribe(this, [this] { HandleMovieDone(); });

        Log("Load done");
        _isLoaded = true;
        SwitchToDefaultState(false);
    } catch (const CancelledError&) {
        // Only cancellation ends here; a missing scene component or text leaves as an exception.
        // Either way `_isLoaded` stays false, so `Win`, `Lose` and `Reset` throw, and what was
        // loaded so far is held until `Dispose`.
        Log("Loading has been canceled");
    }
}

Task<> MovieController::InitScene(CancellationToken token) {
    const LibPtr<MovieLibItem> movie = _levelTimeLibItem->Movie();
    auto& assets = GameAssetsController::Instance();
    _sceneFactory = co_await assets.GetAssetFactoryAsync(movie->SceneBundle(), false, token);
    _movieFactory = co_await assets.GetAssetFactoryAsync(movie->MovieBundle(), false, token);
    _movieAudioFactory = co_await assets.GetAssetFactoryAsync(
        assets::BundleLibrary::Instance().GetBundleByName(MOVIE_AUDIO_BUNDLE), false, token);

    const auto sceneTemplate = co_await _sceneFactory->GetAsync<Template>(_sceneName, false, token);
    _sceneRoot = World::Instance().LoadScene(*sceneTemplate);
    // Set before the search below, so that `Dispose` unloads the scene even when the search
    // throws.
    _sceneLoaded = true;
    _scene = _sceneRoot->Get<MovieScene>();
    // The component may sit on the root or on one of its direct children; deeper nodes are not
    // searched, and the first match wins.
    for (int i = 0; !_scene && i < _sceneRoot->ChildCount(); ++i)
        _scene = _sceneRoot->Child(i)->Get<MovieScene>();
    if (!_scene)
        throw std::runtime_error("MovieScene component not found in loaded scene '" + _sceneName + "'");
}

void MovieController::SetupSceneText() {
    // Without text states `_sceneText` stays null, and `SwitchToDefaultState` then leaves the text
    // controller alone.
    if (_scene->textStates.empty())
        return;
    _sceneText = _m3TimeFactory->Instantiate<Text>(TEXT_TEMPLATE, _sceneRoot);
    if (!_sceneText)
        throw std::runtime_error(fmt::format("the template '{}' has no text", TEXT_TEMPLATE));
    _sceneText->SetText(LocaleLibrary::Locale().screens.m3Time.helpMe);
    _sceneText->size *= _scene->textScale;
    _sceneText->GetNode().SetActive(false);
}

void MovieController::SetAllTriggers(std::string_view trigger) {
    for (const Ref<Animator>& animator : _scene->animators)
        if (animator)
            animator->SetTrigger(trigger);
}

void MovieController::RequireLoaded() const {
    if (!_isLoaded)
        throw std::logic_error("Movie is not loaded.");
}

void MovieController::Win() {
    RequireLoaded();
    // The flag is raised by `HandleEndLevelConditionEntered`, not by this call, so it tells that
    // an ending has really begun and not merely that one was asked for.
    if (_isEndConditionEntered)
        throw std::logic_error("Movie is in end condition already. Call Reset at first.");
    SetAllTriggers(WIN_TRIGGER);
}

void MovieController::Lose() {
    RequireLoaded();
    if (_isEndConditionEntered)
        throw std::logic_error("Movie is in end condition already. Call Reset at first.");
    SetAllTriggers(FAIL_TRIGGER);
}

void MovieController::Pause() {
    if (!_isPlaying)
        return;
    // Animators and the movie clock run separately, so both must be stopped; timed switches and
    // shakes wait on the clock and halt with it.
    for (const Ref<Animator>& animator : _scene->animators)
        if (animator)
            animator->speed = 0;
    _timeProcessor->Pause();
    _isPlaying = false;
}

void MovieController::Play() {
    if (_isPlaying)
        return;
    // Each animator gets speed 1, whatever it had before. A `Reset` in mid-play does not come this
    // far, because the movie already counts as playing.
    for (const Ref<Animator>& animator : _scene->animators)
        if (animator)
            animator->speed = 1;
    _timeProcessor->Play();
    _isPlaying = true;
}

void MovieController::Reset() {
    RequireLoaded();
    // The old run's waits are cancelled before the controllers put their values back, so that no
    // late switch falls into the new run. The linked source is dropped too: it is tied to the
    // cancelled one, and `SwitchToDefaultState` only builds sources that are absent.
    if (_resetCancellationTokenSource)
        _resetCancellationTokenSource->Cancel();
    _resetCancellationTokenSource.reset();
    _allLinkedTokenSource.reset();
    _objectMoveController->Reset();
    _materialPropertyController->Reset();
    _audioClipController->Reset();
    _endConditionController->Reset();
    SwitchToDefaultState(true);
}

void MovieController::SwitchToDefaultState(bool resetTriggers) {
    if (!_resetCancellationTokenSource)
        _resetCancellationTokenSource.emplace();
    if (!_endLevelCancellationTokenSource)
        _endLevelCancellationTokenSource.emplace();
    // Shakes and text stop at whichever comes first: disposal, reset or the start of an ending.
    if (!_allLinkedTokenSource)
        _allLinkedTokenSource =
            CancellationSource::Linked({_cancellationTokenSource.Token(), _endLevelCancellationTokenSource->Token(),
                                        _resetCancellationTokenSource->Token()});
    const CancellationToken allLinks = _allLinkedTokenSource->Token();

    _isEndConditionEntered = false;
    // Must precede the tasks below, which compare against this clock: with 40 seconds left over
    // from the last run, every switch due by then would happen at once.
    _timeProcessor->Reset();

    std::vector<const ObjectState*> timed;
    for (ObjectStateDefinition& definition : _scene->objectsStateDefinitions) {
        if (definition.object)
            definition.object->SetActive(definition.defaultState);
        for (ObjectState& state : definition.states) {
            // These pointers, like those in `timed`, go into the scene's own vectors, which
            // therefore must not be resized while a run lasts.
            state.definition = &definition;
            // A time of 0 or less is left out, so the object simply keeps its default state from
            // the start.
            if (state.type == ObjectState::ChangeType::Time && state.timeToChangeState > 0)
                timed.push_back(&state);
        }
    }
    ChangeObjectStateTimeAwaiter(std::move(timed), ObjectStateAwaiterType::Movie).Forget();
    ShakeCamera(allLinks).Forget();
    if (_sceneText)
        _textController->Setup(_sceneText->GetNode().Get<TextCharAnimator>(), allLinks);

    if (resetTriggers)
        for (const Ref<Animator>& animator : _scene->animators) {
            if (!animator)
                continue;
            // A trigger stays set until a transition uses it, so an ending asked for but not yet
            // begun would otherwise carry over into the new run.
            animator->ResetTrigger(WIN_TRIGGER);
            animator->ResetTrigger(FAIL_TRIGGER);
            animator->SetTrigger(DEFAULT_TRIGGER);
        }
    Play();
}

Task<> MovieController::ShakeCamera(CancellationToken token) {
    // Sorted as a copy, since the loop waits for one time after another and the scene's list
    // should keep its order.
    std::vector<float> times = _scene->cameraShakeTimes;
    std::ranges::sort(times);
    for (const float time : times) {
        while (_timeProcessor->movieTime < time)
            co_await NextFrame(token);
        CameraController::Instance().Shake(CameraController::CameraType::Movie, SHAKE_STRENGTH, token).Forget();
    }
}

Task<> MovieController::ChangeObjectStateTimeAwaiter(std::vector<const ObjectState*> states,
                                                     ObjectStateAwaiterType kind) {
    // The ending's source is left out on purpose of the link: an ending does not cancel the timed
    // switches. The run's source must exist when this is called.
    const CancellationSource linked =
        CancellationSource::Linked({_cancellationTokenSource.Token(), _resetCancellationTokenSource->Token()});
    const CancellationToken token = linked.Token();
    // Times 3, 1, 3 become 1, 3, 3 with the two equal ones in scene order, so for the same object
    // the later entry has the last word.
    std::ranges::stable_sort(states, {}, &ObjectState::timeToChangeState);
    // A reference, because the loop must see the clock move on between frames; a copy would never
    // reach the awaited time.
    const float& clock =
        kind == ObjectStateAwaiterType::Movie ? _timeProcessor->movieTime : _timeProcessor->timeFromEndConditionEntered;
    for (const ObjectState* state : states) {
        while (clock < state->timeToChangeState)
            co_await NextFrame(token);
        SetObjectStateChanged(*state);
    }
}

void MovieController::SetObjectStateChanged(const ObjectState& state) {
    if (!state.definition || !state.definition->object)
        return;
    Node& object = *state.definition->object;
    if (object.IsActive() != state.state)
        object.SetActive(state.state);
    // Switching off ends here. Switching on replays the animation and particles even if the object
    // was already active.
    if (!state.state)
        return;
    if (const Ref<Animator> animator = object.Get<Animator>())
        animator->Play(ON_STATE, 0);
    if (const Ref<ParticleSystem> particles = object.Get<ParticleSystem>())
        particles->Play();
}

void MovieController::HandleEndLevelConditionEntered(EndCondition condition) {
    _isEndConditionEntered = true;
    _timeProcessor->EnterEndCondition();

    std::vector<const ObjectState*> ending;
    for (const ObjectStateDefinition& definition : _scene->objectsStateDefinitions)
        for (const ObjectState& state : definition.states)
            if (state.type == ObjectState::ChangeType::EndCondition && state.endCondition == condition)
                ending.push_back(&state);
    // These delays count from the ending, not from the movie's start: 1.5 means 1.5 seconds after
    // it, and 0 switches without waiting for a frame.
    ChangeObjectStateTimeAwaiter(std::move(ending), ObjectStateAwaiterType::EndCondition).Forget();

    // Stops the shakes and the text of the main part. Dropping the source makes the next
    // `SwitchToDefaultState` create a fresh one.
    if (_endLevelCancellationTokenSource)
        _endLevelCancellationTokenSource->Cancel();
    _endLevelCancellationTokenSource.reset();
}

void MovieController::HandleMovieDone() {
    GameAudioController::Instance().StopMusic(true);
    GameAudioController::Instance().StopSounds(true);
    OnDone.Invoke();
}

void MovieController::Dispose() {
    _isLoaded = false;
    // The helpers are null if the load stopped early, hence the checks here and below.
    if (_endConditionController)
        _endConditionController->OnConditionEntered.Unsubscribe(this);
    if (_endConditionController)
        _endConditionController->OnDone.Unsubscribe(this);
    OnDone.Clear();

    // Cancelled while the sources linked to it still exist, so that the waiting tasks are told
    // before those are dropped.
    _cancellationTokenSource.Cancel();
    _endLevelCancellationTokenSource.reset();
    _resetCancellationTokenSource.reset();
    _allLinkedTokenSource.reset();

    // Goes before the object move controller, which it was built on.
    if (_endConditionController)
        _endConditionController->Dispose();
    if (_materialPropertyController)
        _materialPropertyController->Dispose();
    if (_audioClipController)
        _audioClipController->Dispose();
    if (_objectMoveController)
        _objectMoveController->Dispose();

    if (_sceneText)
        _sceneText->GetNode().Destroy();
    for (const auto& database : std::exchange(_registeredDatabases, {})) {
        GameAudioController::Instance().UnloadClipsFromDatabase(database);
        GameAudioController::Instance().RemoveDatabase(database);
    }

    std::vector<std::shared_ptr<assets::IAssetFactory>> factories;
    // The exchanges leave nothing to release twice. `_m3TimeFactory` is not in the list, because
    // it was handed in by the creator and not obtained here.
    for (auto* factory : {&_sceneFactory, &_movieFactory, &_movieAudioFactory})
        if (*factory)
            factories.push_back(std::exchange(*factory, nullptr));
    UnloadScene(std::exchange(_sceneLoaded, false) ? _sceneName : std::string(), std::move(factories)).Forget();
}

// Static and given its own copies, so it can finish after the controller is gone. The scene goes
// first and the factories a frame later; without a loaded scene they are released straight away.
Task<> MovieController::UnloadScene(std::string sceneName,
                                    std::vector<std::shared_ptr<assets::IAssetFactory>> factories) {
    if (!sceneName.empty()) {
        World::Instance().UnloadScene(sceneName);
        co_await NextFrame();
    }
    for (const auto& factory : factories)
        GameAssetsController::Instance().DestroyAssetFactory(factory);
}

} // namespace tallowby::game
