/*
 * Ties the names used in scene data to the members of the movie's component and of the definitions
 * nested in it. `MovieScene::Bind` covers the top level, and each listed type binds its own part.
 * The controllers then read the filled members.
 */
#include "game/movies/MovieScene.h"

#include "platform/animation/Animator.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Fields.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::game {

REGISTER_COMPONENT(MovieScene);

// The two kinds decide which clock a switch waits for: the movie's own, or the one counting from
// the ending.
FIELD_ENUM(ObjectState::ChangeType, "time", "endCondition");
FIELD_ENUM(ObjectMoveDirection::MoveType, "curve", "toPosition");
FIELD_ENUM(MaterialPropertyDefinition::ChangeType, "curve", "toValue");

void TextState::Bind(Fields& fields) {
    fields("time", time)("position", position);
}

// `definition` is not bound, since `SwitchToDefaultState` points it at the owner on every start.
// `endCondition` counts only for the kind of the same name.
void ObjectState::Bind(Fields& fields) {
    fields("state", state)("changeType", type)("endCondition", endCondition)("timeToChangeState", timeToChangeState);
}

void ObjectStateDefinition::Bind(Fields& fields) {
    fields("defaultState", defaultState)("object", object)("states", states);
}

// Some names differ from their members, such as "moveType" for `type` and "afterMoveTrigger" for
// `fireAfterMoveTrigger`; scene data depends on the quoted name, so a member can be renamed
// freely.
void ObjectMoveDirection::Bind(Fields& fields) {
    fields("startTrigger", startTrigger)("endTrigger", endTrigger)("moveType", type);
    fields("moveCurveX", moveCurveX)("moveCurveY", moveCurveY);
    fields.Optional("toTransform", toTransform);
    fields("toPositionSpeed", toPositionSpeed)("object", object)("afterMoveTrigger", fireAfterMoveTrigger);
}

void MaterialReference::Bind(Fields& fields) {
    fields("object", object)("materialId", materialId);
}

void MaterialPropertyDefinition::Bind(Fields& fields) {
    fields("isActive", isActive)("startTrigger", startTrigger)("endTrigger", endTrigger);
    fields("shaderVariable", shaderVariable)("changeType", type)("changeCurve", changeCurve);
    fields("toValue", toValue)("toValueSpeed", toValueSpeed)("references", references);
}

void AudioClipDefinition::Bind(Fields& fields) {
    fields("startTrigger", startTrigger)("endTrigger", endTrigger)("clipName", clipName)("delay", delay);
    fields("loop", loop)("fadingType", fadingType);
}

void MovieScene::Bind(Fields& fields) {
    fields("viewport", viewport)("animators", animators)("objectsStateDefinitions", objectsStateDefinitions);
    fields("objectsMoveDirections", objectsMoveDirections);
    fields("materialPropertyDefinitions", materialPropertyDefinitions)("cameraShakeTimes", cameraShakeTimes);
    fields("textScale", textScale)("textStates", textStates)("audioDatabases", audioDatabases);
    fields("audioClipDefinitions", audioClipDefinitions);
}

} // namespace tallowby::game
