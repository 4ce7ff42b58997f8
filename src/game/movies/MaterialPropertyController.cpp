/*
 * Changes shader variables over time when animator triggers fire. `Setup` checks the active
 * definitions, subscribes their triggers and records the starting values; a definition's index in
 * the scene is the key to its references and its cancellation source. A start trigger launches one
 * of two frame loops, along a curve or towards a value, and both advance only while the movie
 * clock plays. An end trigger cancels the loop and removes the source, after which starts are
 * ignored until `Reset` restores the values and makes new sources.
 */
#include "game/movies/MaterialPropertyController.h"

#include <algorithm>
#include <cmath>

#include "game/movies/MovieBehaviours.h"
#include "game/movies/TimeProcessor.h"
#include "platform/animation/Animator.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace tallowby::game {
namespace {

/// How near its target a value counts as there.
constexpr float ARRIVAL_DISTANCE = 0.01f;

// Null when the object is gone. `OwnMaterial` runs before the pointer is read, so `Setup` and the
// animations both work on the material it leaves in place.
std::shared_ptr<Material> MaterialOf(const MaterialReference& reference) {
    if (!reference.object)
        return nullptr;
    reference.object->OwnMaterial();
    return reference.object->material;
}

} // namespace

void MaterialPropertyController::Setup() {
    std::vector<Ref<MaterialPropertyTriggerBehaviour>> behaviours;
    for (const Ref<Animator>& animator : _scene.animators)
        if (animator)
            std::ranges::move(animator->Behaviours<MaterialPropertyTriggerBehaviour>(), std::back_inserter(behaviours));
    const auto& definitions = _scene.materialPropertyDefinitions;
    // Inactive definitions don't count, so a scene in which all are switched off needs no
    // behaviours and logs nothing.
    if (behaviours.empty() && std::ranges::any_of(definitions, &MaterialPropertyDefinition::isActive)) {
        Log::Error("There are no MaterialPropertyTriggerBehaviour in any animators");
        return;
    }
    // The first behaviour with the trigger, in animator order, is the one listened to.
    const auto findBehaviour = [&](const std::string& trigger) {
        const auto found = std::ranges::find_if(behaviours, [&](const auto& item) { return item->trigger == trigger; });
        return found == behaviours.end() ? nullptr : *found;
    };

    // The checks on a definition come before its first subscription, so a skipped one has no
    // listener and no entry in `_references`.
    for (size_t index = 0; index < definitions.size(); ++index) {
        const MaterialPropertyDefinition& definition = definitions[index];
        if (!definition.isActive)
            continue;
        if (definition.references.empty()) {
            Log::Error("MaterialPropertyController: objects list is empty");
            continue;
        }
        if (definition.startTrigger.empty()) {
            Log::Error("MaterialPropertyController: start trigger is empty");
            continue;
        }
        // The time of the last key is the length of the animation, so a curve without keys has
        // none.
        if (definition.type == MaterialPropertyDefinition::ChangeType::EvaluateTimeCurve &&
            definition.changeCurve.IsEmpty()) {
            Log::Error("MaterialPropertyController: the curve of '{}' has no keys", definition.startTrigger);
            continue;
        }
        const auto start = findBehaviour(definition.startTrigger);
        if (!start) {
            Log::Error("There is no MaterialPropertyTriggerBehaviour with START trigger '{}' in any animator",
                       definition.startTrigger);
            continue;
        }
        if (!definition.endTrigger.empty()) {
            const auto end = findBehaviour(definition.endTrigger);
            if (!end) {
                Log::Error("There is no MaterialPropertyTriggerBehaviour with END trigger '{}' in any animator",
                           definition.endTrigger);
                continue;
            }
            _subscriptions.push_back(
                end->OnTriggerCalled.Subscribe([this, index](const std::string&) { StopMaterialAnimation(index); }));
        }
        _subscriptions.push_back(
            start->OnTriggerCalled.Subscribe([this, index](const std::string&) { StartMaterialAnimation(index); }));

        // The entry is created even if every reference is then rejected, so `Materials` can look
        // it up with `at` and return an empty list.
        auto& usable = _references[index];
        for (const MaterialReference& reference : definition.references) {
            // `MaterialOf` reads a single material from each object, so 0 is the only id accepted.
            if (!reference.object || reference.materialId != 0) {
                Log::Error("MaterialPropertyController: '{}' names a material that does not exist",
                           definition.startTrigger);
                continue;
            }
            usable.push_back(reference);
            const MaterialPtr material = MaterialOf(reference);
            // The first value recorded for a material and variable stays, so definitions that
            // change the same pair share one entry. The material is stored with it for `Reset` to
            // write through.
            _initValues.try_emplace({material.get(), definition.shaderVariable}, material,
                                    material->GetFloat(definition.shaderVariable));
        }
    }
    CreateCancellationTokenSources();
}

void MaterialPropertyController::CreateCancellationTokenSources() {
    for (const auto& [definition, references] : _references)
        _changeCancellations[definition] = CancellationSource();
}

// The loops are cancelled before the values go back, so that none carries on over a restored
// value. A variable that began at 0.2 and was moved to 0.9 returns to 0.2.
void MaterialPropertyController::Reset() {
    for (auto& [definition, source] : _changeCancellations)
        source.Cancel();
    for (const auto& [key, entry] : _initValues)
        entry.first->SetFloat(key.second, entry.second);
    _changeCancellations.clear();
    // This also brings back definitions that an end trigger had stopped, since stopping erases
    // their source.
    CreateCancellationTokenSources();
}

// The shader variables keep the values they have now; only `Reset` puts the first ones back.
void MaterialPropertyController::Dispose() {
    _subscriptions.clear();
    for (auto& [definition, source] : _changeCancellations)
        source.Cancel();
    _changeCancellations.clear();
    _initValues.clear();
    _references.clear();
}

// Collected anew at each start, leaving out objects that have disappeared since `Setup`.
MaterialPropertyController::MaterialList MaterialPropertyController::Materials(size_t definition) const {
    MaterialList materials;
    for (const MaterialReference& reference : _references.at(definition))
        if (MaterialPtr material = MaterialOf(reference))
            materials.push_back(std::move(material));
    return materials;
}

void MaterialPropertyController::StartMaterialAnimation(size_t definition) {
    const auto source = _changeCancellations.find(definition);
    // No source means that the definition was stopped and has not been reset since.
    if (source == _changeCancellations.end())
        return;
    // Runs of one definition take their tokens from the same source, so a single stop ends them
    // all.
    const CancellationToken token = source->second.Token();
    if (_scene.materialPropertyDefinitions[definition].type == MaterialPropertyDefinition::ChangeType::ToValue)
        ChangePropertyToValueAwaiter(definition, Materials(definition), token).Forget();
    else
        ChangePropertyEvaluateCurveAwaiter(definition, Materials(definition), token).Forget();
}

void MaterialPropertyController::StopMaterialAnimation(size_t definition) {
    if (const auto source = _changeCancellations.find(definition); source != _changeCancellations.end()) {
        // Running loops hold only a token, so cancelling has to come before the source is erased.
        source->second.Cancel();
        _changeCancellations.erase(source);
    }
}

// `materials` is taken by value, so the coroutine holds its own references to them for as long as
// it runs.
Task<> MaterialPropertyController::ChangePropertyEvaluateCurveAwaiter(size_t definition, MaterialList materials,
                                                                      CancellationToken token) {
    const MaterialPropertyDefinition& change = _scene.materialPropertyDefinitions[definition];
    const float duration = change.changeCurve.LastKeyTime();
    float elapsed = 0;
    while (!token.IsCancelled() && elapsed < duration) {
        // `elapsed` stands still during a pause, so the curve goes on from the point it had
        // reached.
        if (_timeProcessor->IsPlaying()) {
            const float value = change.changeCurve.Evaluate(elapsed);
            for (const MaterialPtr& material : materials)
                material->SetFloat(change.shaderVariable, value);
            elapsed += Time::Delta();
        }
        co_await NextFrame(token);
    }
}

// `toValueSpeed` is in units a second, so the time taken depends on how far each material is from
// the target.
Task<> MaterialPropertyController::ChangePropertyToValueAwaiter(size_t definition, MaterialList materials,
                                                                CancellationToken token) {
    const MaterialPropertyDefinition& change = _scene.materialPropertyDefinitions[definition];
    size_t doneCount = 0;
    // With no materials the condition fails at once and the task ends without waiting for a frame.
    while (!token.IsCancelled() && doneCount < materials.size()) {
        // Counted afresh each frame, so the loop ends only when all materials are at the target in
        // the same frame. A paused frame counts none and keeps it going.
        doneCount = 0;
        if (_timeProcessor->IsPlaying()) {
            for (const MaterialPtr& material : materials) {
                const float value = material->GetFloat(change.shaderVariable);
                const float remaining = change.toValue - value;
                if (std::abs(remaining) <= ARRIVAL_DISTANCE) {
                    ++doneCount;
                    continue;
                }
                // The step never passes the target, so the change always arrives.
                const float step = std::min(Time::Delta() * change.toValueSpeed, std::abs(remaining));
                // The sign of `remaining` gives the direction. From 0.8 to 0.5 at speed 2 with
                // frames of 0.1 s, the first step is 0.2, to 0.6, and the second is cut to 0.1, to
                // 0.5.
                material->SetFloat(change.shaderVariable, value + std::copysign(step, remaining));
            }
        }
        co_await NextFrame(token);
    }
}

} // namespace tallowby::game
