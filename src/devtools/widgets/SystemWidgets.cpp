// The widgets that show facts about the device and the application.

#include <ctime>

#include <fmt/chrono.h>

#include "devtools/HUDUtils.h"
#include "devtools/HUDWidget.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/player/Player.h"
#include "match3/core/BaseM3.h"
#include "platform/Engine.h"
#include "platform/async/FrameLoop.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "services/device/Clipboard.h"
#include "services/device/Hardware.h"
#include "services/device/OperatingSystem.h"
#include "services/utils/PreProcessData.h"

namespace tallowby::devtools {
namespace {

using match3::BaseM3;

class FpsWidget final : public HUDWidget {
    void Initialize() override {
        Repeat(500, [this] { Refresh(); }).Forget();
    }

    void Draw() override {
        if (Time::Delta() > 0) {
            _accum += Time::Scale() / Time::Delta();
            ++_frames;
        }
    }

    void Refresh() {
        const float fps = _frames > 0 ? _accum / static_cast<float>(_frames) : 0;
        Text& text = Label("Value");
        text.SetText(fmt::format("{:.1f}", fps));
        text.color = fps >= 30 ? HUD_GREEN : fps > 10 ? HUD_YELLOW : HUD_RED;
        _accum = 0;
        _frames = 0;
    }

    float _accum = 0;
    int _frames = 0;
};

class FrameRateWidget final : public HUDWidget {
    static constexpr std::array RATES{30, 45, 60};

    void Initialize() override {
        for (const int rate : RATES)
            OnClick(fmt::format("Rate{}", rate), [rate] { Engine::Instance().targetFrameRate = rate; });
    }

    void Draw() override {
        for (const int rate : RATES)
            Control<Button>(fmt::format("Rate{}", rate)).interactable = Engine::Instance().targetFrameRate != rate;
    }
};

class BuildDateWidget final : public HUDWidget {
    void Initialize() override {
        Label("Value").SetText(fmt::format("{:%x %X}", fmt::localtime(utils::PreProcessData::BuildStamp())));
    }
};

class GraphicsApiWidget final : public HUDWidget {
    void Initialize() override {
        const GraphicsFacts graphics = Engine::Instance().Graphics();
        Label("Value").SetText(graphics.apiVersion.empty() ? graphics.apiName : graphics.apiVersion);
    }
};

class MaxTexSizeWidget final : public HUDWidget {
    void Initialize() override { Label("Value").SetText(std::to_string(Engine::Instance().Graphics().maxTextureSize)); }
};

class ScreenInfoWidget final : public HUDWidget {
    void Draw() override {
        Label("Horizontal").SetText(std::to_string(Screen::Width()));
        Label("Vertical").SetText(std::to_string(Screen::Height()));
    }
};

class MemoryWidget final : public HUDWidget {
    void Initialize() override {
        Repeat(10'000, [this] {
            Label("Value").SetText(
                fmt::format("{}/{} Mb", device::Hardware::UsedRamMemory(), Device::Instance().Facts().memoryMb));
        }).Forget();
    }
};

class HeapWidget final : public HUDWidget {
    static constexpr uint64_t MB_DIVIDER = 1048576;

    void Initialize() override {
        OnClick(".", [] { Device::Instance().ReleaseUnusedMemory(); });
        Repeat(1000, [this] {
            Label("Value").SetText(fmt::format("{}Mb", Device::Instance().HeapSize() / MB_DIVIDER));
        }).Forget();
    }
};

class IDFAWidget final : public HUDWidget {
    void Initialize() override {
        const std::string id =
            device::OperatingSystem::GetAdditionalInfo<device::AndroidAdditionalSystemInfo>().AdvertisingIdentifier();
        Label("Status").SetText(id.empty() ? "False" : "True");
        Label("AdvertisingId").SetText(id);
        OnClick("Close", [this] { parentNode->DismissWidget(); });
        if (!id.empty())
            OnClick("Copy", [id] { device::Clipboard::Push(id); });
    }
};

class AppStatsWidget final : public HUDWidget {
    void Initialize() override {
        const std::string version = device::OperatingSystem::GameVersion();
        const BaseM3* m3 = BaseM3::Instance();
        const auto* library = game::GameLibraryController::TryInstance();
        game::Player* player = game::Player::TryInstance();

        Label("BuildVersion").SetText(version.empty() ? "-" : version);
        Label("M3Version")
            .SetText(m3 ? fmt::format("{}.{} (core:{})", m3->Version(), m3->MinorVersion(), BaseM3::CORE_VERSION)
                        : "-");
        Label("Library").SetText(game::GameLibraryController::GetCurrentVersionForShow());
        Label("LibraryInfo").SetText(!library ? "-" : library->CurrentIsActual() ? "Актуальная" : "Из кэша");
        Label("UserId").SetText(player ? std::to_string(player->Settings().Id()) : "-");
        for (const char* button : {"Close", "Done"})
            OnClick(button, [this] { parentNode->DismissWidget(); });
    }
};

/// A menu entry that only shows the version of the rules.
class VersionNode final : public HUDNode {
    std::string GetTitle() const override {
        const BaseM3* m3 = BaseM3::Instance();
        return m3 ? fmt::format("v{}.{}", m3->Version(), m3->MinorVersion()) : "-";
    }
};

REGISTER_COMPONENT(FpsWidget);
REGISTER_COMPONENT(FrameRateWidget);
REGISTER_COMPONENT(BuildDateWidget);
REGISTER_COMPONENT(GraphicsApiWidget);
REGISTER_COMPONENT(MaxTexSizeWidget);
REGISTER_COMPONENT(ScreenInfoWidget);
REGISTER_COMPONENT(MemoryWidget);
REGISTER_COMPONENT(HeapWidget);
REGISTER_COMPONENT(IDFAWidget);
REGISTER_COMPONENT(AppStatsWidget);
REGISTER_COMPONENT(VersionNode);

} // namespace
} // namespace tallowby::devtools
