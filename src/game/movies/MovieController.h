#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "game/level/screens/IMoviePlayer.h"
#include "game/movies/MovieScene.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::platform {
class Camera;
class Text;
} // namespace tallowby::platform

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

class AudioClipController;
class EndConditionController;
class MaterialPropertyController;
class ObjectMoveController;
class TextController;
class TimeProcessor;

/// The movie player of a time level: loads the movie's scene, runs its clock, timed switches, camera shakes, text,
/// moves, material changes and sounds, and turns the ending that its animators reach into `OnDone`.
/// Make it with `std::make_shared`.
class MovieController final : public IMoviePlayer {
public:
    /// The camera must already be known to the camera controller as the movie camera.
    MovieController(LibPtr<LevelTimeLibItem> levelTimeLibItem, std::shared_ptr<assets::IAssetFactory> m3TimeFactory,
                    Ref<Camera> movieCamera);
    ~MovieController() override;

    Task<> LoadAsync(CancellationToken token) override;
    void Win() override;
    void Lose() override;
    void Pause() override;
    void Reset() override;
    void Dispose() override;
    bool IsPlaying() const override { return _isPlaying; }
    Ref<Node> Viewport() const override;

private:
    enum class ObjectStateAwaiterType { Movie, EndCondition };

    /// Throws before the load has finished, and after `Dispose`.
    void RequireLoaded() const;
    Task<> InitScene(CancellationToken token);
    void SetupSceneText();
    void SetAllTriggers(std::string_view trigger);
    void Play();
    void SwitchToDefaultState(bool resetTriggers);
    void HandleEndLevelConditionEntered(EndCondition condition);
    void HandleMovieDone();
    void Log(std::string_view message) const;

    Task<> ChangeObjectStateTimeAwaiter(std::vector<const ObjectState*> states, ObjectStateAwaiterType kind);
    Task<> ShakeCamera(CancellationToken token);
    static void SetObjectStateChanged(const ObjectState& state);
    static Task<> UnloadScene(std::string sceneName, std::vector<std::shared_ptr<assets::IAssetFactory>> factories);

    bool _isPlaying = false;
    std::shared_ptr<assets::IAssetFactory> _sceneFactory;
    std::shared_ptr<assets::IAssetFactory> _movieFactory;
    std::shared_ptr<assets::IAssetFactory> _movieAudioFactory;
    std::shared_ptr<assets::IAssetFactory> _m3TimeFactory;
    LibPtr<LevelTimeLibItem> _levelTimeLibItem;
    Ref<Camera> _movieCamera;
    Ref<MovieScene> _scene;
    /// The loaded scene's node.
    Ref<Node> _sceneRoot;
    std::shared_ptr<ObjectMoveController> _objectMoveController;
    std::shared_ptr<MaterialPropertyController> _materialPropertyController;
    std::shared_ptr<AudioClipController> _audioClipController;
    std::unique_ptr<EndConditionController> _endConditionController;
    std::shared_ptr<TimeProcessor> _timeProcessor;
    std::shared_ptr<TextController> _textController;
    Ref<Text> _sceneText;
    std::string _name;
    std::string _sceneName;
    bool _isEndConditionEntered = false;
    bool _sceneLoaded = false;
    /// Between the end of the load and `Dispose`.
    bool _isLoaded = false;
    std::vector<std::shared_ptr<audio::AudioDatabase>> _registeredDatabases;

    CancellationSource _cancellationTokenSource;
    std::optional<CancellationSource> _endLevelCancellationTokenSource;
    std::optional<CancellationSource> _resetCancellationTokenSource;
    std::optional<CancellationSource> _allLinkedTokenSource;
};

} // namespace tallowby::game
