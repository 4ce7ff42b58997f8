/*
 * Adds the goals panel to the shared level interface, set up after the shared panels and disposed
 * of before them.
 */
#include "game/level/panels/Match3ScreenUi.h"

#include "game/level/panels/LevelGoalsPanel.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(Match3ScreenUi);

void Match3ScreenUi::Init(const LibPtr<IM3LevelLibItem>& level, bool debugMode) {
    InitPanels(level, debugMode);
    _goalsPanel->Init();
}

void Match3ScreenUi::Dispose() {
    // The base call destroys the interface's node, so it has to come second.
    _goalsPanel->Dispose();
    LevelScreenUi::Dispose();
}

void Match3ScreenUi::Bind(Fields& fields) {
    LevelScreenUi::Bind(fields);
    fields("goalsPanel", _goalsPanel);
}

} // namespace tallowby::game
