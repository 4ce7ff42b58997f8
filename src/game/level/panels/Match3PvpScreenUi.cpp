/*
 * Adds the opponent's panel to the shared level interface and, on portrait screens, fits the bars
 * to the screen's shape. The shared panels are set up first and disposed of last.
 */
#include "game/level/panels/Match3PvpScreenUi.h"

#include "game/level/panels/StatusPanels.h"
#include "game/level/screens/Match3ScreenSizeHelper.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(Match3PvpScreenUi);

float Match3PvpScreenUi::GetBarsScale(Vec2 screenSize) {
    constexpr float SMALLEST_SCALE = 0.9f;
    return Match3ScreenSizeHelper::GetPortraitScale(screenSize, SMALLEST_SCALE);
}

void Match3PvpScreenUi::Init(const LibPtr<IM3LevelLibItem>& level, bool debugMode, std::string opponentName) {
    InitPanels(level, debugMode);
    _levelOpponentPanel->Init(std::move(opponentName));
    // Landscape screens scale the bars through their own placement.
    if (Screen::Width() < Screen::Height())
        ScaleBars(GetBarsScale(Screen::Size()));
}

void Match3PvpScreenUi::Dispose() {
    // Goes before the base call, which destroys the interface's node.
    _levelOpponentPanel->Dispose();
    LevelScreenUi::Dispose();
}

void Match3PvpScreenUi::Bind(Fields& fields) {
    LevelScreenUi::Bind(fields);
    fields("levelOpponentPanel", _levelOpponentPanel);
}

} // namespace tallowby::game
