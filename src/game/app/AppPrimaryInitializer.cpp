/*
 * Applies log, engine and interface scaling settings at startup. `Init` needs the start scene to
 * be awake, because the scaling step reaches the canvases through `AppContent::Instance`.
 */
#include "game/app/AppPrimaryInitializer.h"

#include "game/app/AppContent.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "services/logging/Debug.h"

namespace tallowby::game {
namespace {

constexpr int TARGET_FRAME_RATE = 60;

void InitEngineSettings() {
    Engine& engine = Engine::Instance();
    engine.SetVerticalSync(true);
    engine.targetFrameRate = TARGET_FRAME_RATE;
    engine.SetScreenSleepAllowed(false);
}

void InitScreenSettings() {
    const AppContent& content = AppContent::Instance();
    const Ref<CanvasScaler> main = content.uiCanvas->GetNode().Get<CanvasScaler>();
    const Ref<CanvasScaler> tutorial = content.tutorialCanvas->GetNode().Get<CanvasScaler>();
    const float aspect = Screen::Size().x / Screen::Size().y;

    // A square screen has an aspect of 1 and so takes the horizontal reference. Both canvases get
    // the same values, which keeps their scales equal.
    main->referenceResolution = tutorial->referenceResolution =
        aspect < 1 ? AppSettings::VER_REF_RESOLUTION : AppSettings::HOR_REF_RESOLUTION;
    main->match = tutorial->match = AppPrimaryInitializer::MatchWeight(aspect);
    Canvas::UpdateAll();
}

} // namespace

void AppPrimaryInitializer::Init() {
    // Outside debug builds, info and warning messages go without stack traces; other levels keep
    // their setting.
    if (!Debug::IsDebugBuild()) {
        Log::SetStackTraces(LogLevel::Info, false);
        Log::SetStackTraces(LogLevel::Warning, false);
    }
    InitEngineSettings();
    InitScreenSettings();
}

// The weight rises in steps with the aspect: 1080 by 2560 gives x = 0.175 and weight 0; 0.45 gives
// x = 0.22 and weight 0.11; 0.5625 gives 0.4; from 0.9375 on it stays at 1.
float AppPrimaryInitializer::MatchWeight(float aspect) {
    const float x = aspect * 1.6f - 0.5f;
    if (x < 0.18f)
        return 0;
    return x < 0.35f ? x * 0.5f : std::min(x, 1.0f);
}

} // namespace tallowby::game
