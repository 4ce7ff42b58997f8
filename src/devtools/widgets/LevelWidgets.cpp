// The widgets that start, steer and replay levels.

#include "devtools/HUDDelegate.h"
#include "devtools/HUDUtils.h"
#include "devtools/widgets/RestartingWidget.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/Text.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/views/input/InputMechView.h"
#include "match3/core/BaseM3.h"
#include "match3/core/replay/BaseReplayCodec.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/rules/Replay.h"
#include "match3/rules/input/InputActions.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"

namespace tallowby::devtools {
namespace {

using namespace game;
using match3::BoostTileType;
using match3::GridOrient;

/// Away from a level it jumps to one; in a level it forces the result.
class LevelWidget final : public RestartingWidget {
    void Initialize() override {
        HookCloseButton();
        Child("FinishLevelPanel").SetActive(Match3ScreenCore::IsM3ScreenWorking());
        Child("SetLevelPanel").SetActive(!Match3ScreenCore::IsM3ScreenWorking());
        OnClick("Win", [this] { Finish(match3::DbgWinAction()); });
        OnClick("Lose", [this] { Finish(match3::DbgLoseAction()); });
        OnClick("Apply", [this] {
            const int order = ParseInt(Field("Order").GetText()).value_or(0);
            if (const auto level = order > 0 ? LevelLibrary::Instance().GetItemByOrder(order) : nullptr) {
                Player::Instance().Level().SetCurrentLevelOrderForDebug(level->order);
                ShowOverlay(fmt::format("на уровень order={}, id={}", level->order, level->id));
            }
        });
    }

    void Finish(auto action) const {
        if (!Match3ScreenCore::IsM3ScreenWorking())
            throw std::logic_error("no level is being played");
        Match3ScreenCore::Instance().LevelRound().TryTriggerInputAction(action);
        parentNode->DismissWidget();
        HUDDelegate::Instance().CloseHUD();
    }
};

class BoostSpawnNode final : public HUDNode {
    bool IsVisible() const override { return Match3ScreenCore::IsM3ScreenWorking(); }
};

/// Chooses the booster that a tap on the board puts there.
class BoostSpawnWidget final : public HUDWidget {
    struct Mode {
        const char* button;
        BoostTileType type;
        GridOrient orient;
    };
    static inline const std::array MODES{Mode{"LineHor", BoostTileType::Line, GridOrient::HOR},
                                         Mode{"LineVer", BoostTileType::Line, GridOrient::VER},
                                         Mode{"Bomb", BoostTileType::Bomb}, Mode{"Jet", BoostTileType::Jet},
                                         Mode{"ColorBomb", BoostTileType::ColorBomb}};
    static inline const Color NORMAL_BUTTON_COLOR{1, 0.983f, 0.75f, 1};
    static inline const Color SELECTED_BUTTON_COLOR{1, 0.938f, 0, 1};

    static void Switch(const Mode* mode) {
        if (InputMechView* input = InputMechView::TryInstance())
            input->SwitchDbgBoostSpawnMode(mode, mode ? mode->type : BoostTileType{},
                                           mode ? mode->orient : GridOrient{});
    }

    void Initialize() override {
        HUDDelegate::Instance().CloseHUD();
        HookCloseButton();
        OnClick("Off", [] { Switch(nullptr); });
        for (const Mode& mode : MODES)
            OnClick(mode.button, [&mode] { Switch(&mode); });
    }

    void Draw() override {
        InputMechView* input = InputMechView::TryInstance();
        for (const Mode& mode : MODES) {
            const bool isSelected = input && input->DbgBoostSpawnModeEnabled() &&
                                    input->DbgBoostSpawnType() == mode.type &&
                                    input->DbgBoostSpawnOrient() == mode.orient;
            Control<Image>(mode.button).color = isSelected ? SELECTED_BUTTON_COLOR : NORMAL_BUTTON_COLOR;
        }
    }

    void OnDismiss() override { Switch(nullptr); }
};

/// A widget that starts the level of a chosen kind and id, and has a line for short-lived messages.
class LevelStartingWidget : public HUDWidget {
protected:
    void ShowError(std::string text) { ShowMessage(std::move(text), {1, 0.5f, 0.5f, 1}, 3).Forget(); }
    void ShowNotFound(int id) { ShowError(fmt::format("Нужный уровень не найден!\nid = {}", id)); }

    Task<> ShowMessage(std::string text, Color color, int seconds) {
        const auto timer = CancellationSource::Linked({Token(), _message.Restart()});
        Label("Message").color = color;
        Label("Message").SetText(std::move(text));
        co_await RealDelay(seconds * 1000, timer.Token());
        Label("Message").SetText({});
    }

    void SetLevelType(ELevelLibType type) {
        static constexpr std::array NAMES{"Обычный", "На время", "Мета"};
        _levelLibType = type;
        Label("LevelType").SetText(NAMES[static_cast<size_t>(type)]);
    }

    /// Steps through the first `kindCount` kinds of level.
    void CycleLevelType(int kindCount) {
        SetLevelType(static_cast<ELevelLibType>((static_cast<int>(_levelLibType) + 1) % kindCount));
    }

    ELevelLibType _levelLibType = ELevelLibType::Level;

private:
    CancellationSource _message;
};

class TestLevelWidget final : public LevelStartingWidget {
    void Initialize() override {
        HookCloseButton();
        SetLevelType(ELevelLibType::Level);
        OnClick("LevelType", [this] { CycleLevelType(3); });
        OnClick("Test", [this] { Test(); });
    }

    void Test() {
        if (!IsOnMainScreen())
            return ShowError("Запуск уровня возможен только\nна 'главном' экране");
        const auto id = ParseInt(Field("LevelId").GetText());
        if (!id)
            return ShowError("Неверный формат!\nid = 0");
        const auto level = AllLevelLibrary::GetItem(_levelLibType, *id);
        if (!level)
            return ShowNotFound(*id);
        WindowManager::Instance().OpenStartAnyTypeLevelWindow(level, true);
        CloseHUD();
    }
};

class ReplayWidget final : public LevelStartingWidget {
    using Replay = match3::Replay;

    void Initialize() override {
        HookCloseButton();
        SetLevelType(ELevelLibType::Level);
        ShowAutoDetected(true);
        Field("LevelId").changed.Subscribe(this, [this](const std::string&) { ShowAutoDetected(false); });
        OnClick("LevelType", [this] {
            CycleLevelType(2);
            ShowAutoDetected(false);
        });
        OnClick("Get", [this] { GetReplay(); });
        OnClick("Check", [this] { Check(); });
        OnClick("Copy", [this] { Copy(); });
        OnClick("Paste", [this] { Paste(); });
        OnClick("Execute", [this] { Execute(); });
    }

    /// Blue while the level is the one that a replay named, black once edited by hand.
    void ShowAutoDetected(bool isDetected) const {
        Label("LevelId/Input/Label").color = Label("LevelType").color = Color(0, 0, isDetected ? 0.6f : 0, 1);
    }

    void TakeLevelFrom(const Replay& replay) {
        Field("LevelId").SetText(std::to_string(replay.levelId));
        SetLevelType(replay.levelType == Replay::TIME_LEVEL ? ELevelLibType::LevelTime : ELevelLibType::Level);
        ShowAutoDetected(true);
    }

    void GetReplay() {
        Replay replay;
        Match3ScreenCore* core = Match3ScreenCore::TryInstance();
        if (core && core->Level())
            core->LevelRound().GetReplay(replay);
        if (replay.randomSeed == 0)
            return ShowError("Получить реплей можно только\nнаходясь на экране матч3!");

        const std::string code = core->LevelRound().GetEncodedReplay();
        Field("Code").SetText(code);
        Log::Info("M3 Info\nLevel: {}\nReplay: {}", match3::M3Exception::currentLevelInfo, code);
        TakeLevelFrom(replay);
    }

    /// Null, with the reason shown, unless the field holds a replay.
    ReplayPtr ReadCode() {
        const std::string& code = Field("Code").GetText();
        if (code.empty()) {
            ShowError("Не вставлен код реплея!");
            return nullptr;
        }
        const auto replay = std::make_shared<Replay>();
        match3::DecodeErrorType error{};
        if (match3::BaseM3::Instance()->GetReplayDecoder().TryLoadReplayFromString(code, *replay, error))
            return replay;
        ShowError("Не удалось распознать код реплея!\n" + match3::BaseReplayDecoder::ErrorToDebugString(error));
        return nullptr;
    }

    void Check() {
        const ReplayPtr replay = ReadCode();
        if (!replay)
            return;
        const auto& actions = replay->inputActionLogItems;
        ShowMessage(fmt::format("lvl:{}{}, seed:{}, bsts:{}, acts:{}, t:{}",
                                replay->levelType == Replay::TIME_LEVEL ? 'T' : 'N', replay->levelId,
                                replay->randomSeed, replay->startBoosts.empty() ? 'N' : 'Y', actions.size(),
                                actions.empty() ? "0" : fmt::format("{}s", actions.back().time / 1000)),
                    HUD_YELLOW, 10)
            .Forget();
        TakeLevelFrom(*replay);
    }

    void Copy() {
        if (Field("Code").GetText().empty())
            return;
        Device::Instance().SetClipboardText(Field("Code").GetText());
        ShowMessage("Скопировано в буфер обмена", {0.5f, 0.5f, 1, 1}, 1).Forget();
    }

    void Paste() {
        const std::string text = Device::Instance().ClipboardText();
        if (!text.starts_with('R'))
            return ShowError(text.empty() ? "Буфер обмена пуст!" : "В буфере обмена что-то не то!");
        Field("Code").SetText(text);
        Check();
    }

    void Execute() {
        if (!IsOnMainScreen())
            return ShowError("Запуск реплея возможен только\nна 'главном' экране");
        const ReplayPtr replay = ReadCode();
        if (!replay)
            return;
        const int id = RequireInt("LevelId");
        const auto level = std::static_pointer_cast<const IM3LevelLibItem>(AllLevelLibrary::GetItem(_levelLibType, id));
        if (!level)
            return ShowNotFound(id);
        WindowManager::Instance().OpenStartM3LevelWindow(level, true, replay);
        CloseHUD();
    }
};

REGISTER_COMPONENT(LevelWidget);
REGISTER_COMPONENT(BoostSpawnNode);
REGISTER_COMPONENT(BoostSpawnWidget);
REGISTER_COMPONENT(TestLevelWidget);
REGISTER_COMPONENT(ReplayWidget);

} // namespace
} // namespace tallowby::devtools
