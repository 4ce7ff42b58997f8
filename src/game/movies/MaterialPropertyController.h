#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/movies/MovieScene.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace tallowby::platform {
class Material;
}

namespace tallowby::game {

class TimeProcessor;

/// Changes float values of a movie's materials when its animators say so: along a curve, or towards a target at an
/// even rate. The values at `Setup` are recorded so that `Reset` can put them back. Changes advance only while the
/// movie clock runs. Make it with `std::make_shared`.
///
/// Each active definition is started and stopped by the `MaterialPropertyTriggerBehaviour`s that carry its
/// triggers; once stopped, it ignores its start trigger until `Reset`. Inactive definitions are ignored.
class MaterialPropertyController final : public Object {
public:
    MaterialPropertyController(const MovieScene& scene, std::shared_ptr<const TimeProcessor> clock)
        : _scene(scene), _timeProcessor(std::move(clock)) {}

    /// A broken definition or reference is logged and skipped.
    void Setup();
    void Reset();
    /// Stops every change and restores nothing.
    void Dispose();

private:
    using MaterialPtr = std::shared_ptr<Material>;
    using MaterialList = std::vector<MaterialPtr>;

    void CreateCancellationTokenSources();
    void StartMaterialAnimation(size_t definition);
    void StopMaterialAnimation(size_t definition);
    /// The materials of the definition's references that still exist.
    MaterialList Materials(size_t definition) const;

    Task<> ChangePropertyEvaluateCurveAwaiter(size_t definition, MaterialList materials, CancellationToken token);
    Task<> ChangePropertyToValueAwaiter(size_t definition, MaterialList materials, CancellationToken token);

    const MovieScene& _scene;
    std::shared_ptr<const TimeProcessor> _timeProcessor;
    /// By the definition's place in the scene; only for those set up, and not for one that was stopped.
    std::map<size_t, CancellationSource> _changeCancellations;
    /// The usable references of each definition that was set up.
    std::map<size_t, std::vector<MaterialReference>> _references;
    /// The value of each material's property at set-up; the first recording wins.
    std::map<std::pair<const Material*, std::string>, std::pair<MaterialPtr, float>> _initValues;
    std::vector<Subscription> _subscriptions;
};

} // namespace tallowby::game
