// The widgets that change the player's data, the library or the flow of time.

#include <charconv>

#include "devtools/HUDUtils.h"
#include "devtools/widgets/RestartingWidget.h"
#include "game/app/SkipHandlers.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/common/Text.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/data/server/HackLibTask.h"
#include "game/meta/main/MainScreen.h"
#include "platform/async/FrameLoop.h"
#include "platform/files/Preferences.h"
#include "platform/scene/Template.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::devtools {
namespace {

using namespace game;
using configuration::ConfigurationData;
using configuration::LibraryData;

// Narrows to int, or gives nothing when the value does not fit. Callers do their arithmetic in 64
// bits and check the result here, once.
std::optional<int> FitInt(int64_t value) {
    return std::in_range<int>(value) ? std::optional(static_cast<int>(value)) : std::nullopt;
}

/// A widget with an "Add" and a "Subtract" button.
class AmountWidget : public HUDWidget {
protected:
    void Initialize() override {
        HookCloseButton();
        OnClick("Add", [this] { Change(+1); });
        OnClick("Subtract", [this] { Change(-1); });
    }

    // Gets +1 from "Add" and -1 from "Subtract"; the subclass multiplies its input by it.
    virtual void Change(int64_t sign) = 0;

    // Reads a field and applies the sign. Throws when the text is not a whole number or the signed
    // result does not fit an int.
    int Amount(std::string_view fieldName, int64_t sign) const {
        // The product is 64 bits wide because negating the lowest int overflows: subtracting
        // -2147483648 gives 2147483648, which FitInt turns down.
        if (const auto amount = FitInt(sign * RequireInt(fieldName)))
            return *amount;
        throw std::out_of_range("the amount is too large");
    }
};

class CurrencyWidget final : public AmountWidget {
    void Change(int64_t sign) override {
        // A zero amount skips its currency, so coins can be changed alone by leaving "Crystals" at
        // 0.
        for (const auto& [field, currency] :
             {std::pair{"Coins", CurrencyType::Coin}, {"Crystals", CurrencyType::Crystal}})
            if (const int amount = Amount(field, sign))
                Player::Instance().Money().ChangeData(currency, amount);
        if (IsOnMainScreen())
            MainScreen::UpdateCurrencyIfCurrent();
        CloseHUD();
    }
};

class LivesWidget final : public AmountWidget {
    void Change(int64_t sign) override {
        Player::Instance().Lives().ChangeData(Amount("Lives", sign));
        CloseHUD();
    }
};

class TimeHackWidget final : public AmountWidget {
    static constexpr int HOUR = 3600;

    // Replaces the base's setup, so it has to call it to keep the "Close", "Add" and "Subtract"
    // buttons.
    void Initialize() override {
        AmountWidget::Initialize();
        OnClick("Reset", [this] {
            // Adds the opposite of the present shift: 7200 seconds are answered with -7200.
            // Widened before the negation, which could overflow an int.
            if (Player* player = Player::TryInstance())
                Shift(-int64_t{player->GetData().timeHack});
        });
    }

    // Refreshes the status each time the widget is enabled. A shift of 3900 seconds shows 1 hour
    // and 05 minutes: 3900 / 3600 = 1, then 300 / 60 = 5. Without a player the status is blank.
    void OnEnable() override {
        Player* player = Player::TryInstance();
        const int64_t shift = player ? player->GetData().timeHack : 0;
        Label("Status").SetText(
            player ? fmt::format("Смещение: {} ч {:02} м", shift / HOUR, std::abs(shift) % HOUR / 60) : "");
    }

    // Both fields have to parse, or nothing happens and the widget stays open; unlike RequireInt,
    // this does not throw. With "Subtract", 1 hour and 30 minutes give -(30 + 60) * 60 = -5400
    // seconds. The fields are summed with their own signs, so -1 hour and 30 minutes add up to -30
    // minutes.
    void Change(int64_t sign) override {
        const auto hours = ParseInt(Field("Hours").GetText());
        // Zero has to be typed for a part that is not wanted if ParseInt finds no number in the
        // field.
        const auto minutes = ParseInt(Field("Minutes").GetText());
        if (hours && minutes)
            Shift(sign * (*minutes + int64_t{*hours} * 60) * 60);
    }

    // Passes on a relative shift in seconds, not a new total. One that does not fit an int is
    // dropped before the menu closes; without a player the menu closes and nothing else changes.
    void Shift(int64_t seconds) const {
        if (!FitInt(seconds))
            return;
        if (Player* player = Player::TryInstance())
            player->AddTimeHack(static_cast<int>(seconds));
        CloseHUD();
    }
};

class TimeMachineWidget final : public HUDWidget {
    void Initialize() override {
        HookCloseButton();
        Field("TimeScale").SetText(fmt::format("{}", Time::Scale()));
        OnClick("Reset", [this] { Apply(1); });
        OnClick("Apply", [this] {
            std::string_view text = Trim(Field("TimeScale").GetText());
            // std::from_chars does not accept a leading plus, so one is taken off; the bool serves
            // as a length of 0 or 1.
            text.remove_prefix(text.starts_with('+'));
            float scale = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
            // The whole text has to be consumed, so "1.5x" is refused although 1.5 was read from
            // it. NaN needs its own check because from_chars parses it as a valid number.
            if (error == std::errc() && end == text.data() + text.size() && !std::isnan(scale))
                Apply(scale);
        });
    }

    // The scale is global, so it stays in force after the widget has gone.
    void Apply(float scale) const {
        Time::SetScale(scale);
        CloseHUD();
    }
};

class LanguageWidget final : public RestartingWidget {
    void Initialize() override {
        HookCloseButton();
        const std::vector<std::string> languages{"ru", "en", "de", "fr", "it", "es", "kr", "jp", "pt", "ch"};
        const auto current = std::ranges::find(languages, Player::Instance().Settings().Locale());
        Dropdown& choice = Control<Dropdown>("Language");
        choice.SetOptions(languages);
        // The options keep the order of the list, so the position found is the value to select:
        // "de" gives 2. A locale that is not listed selects the first entry.
        choice.SetValue(current == languages.end() ? 0 : static_cast<int>(current - languages.begin()));

        // The handler refers to the dropdown component itself, not to a local of Initialize, and
        // reads the choice at the time of the press.
        OnClick("Apply", [this, &choice] {
            const std::string& code = choice.Options().at(choice.Value());
            Player::Instance().Settings().SetLocale(code);
            ShowOverlay("на язык: " + code);
        });
    }
};

class SetQuestWidget final : public RestartingWidget {
    void Initialize() override {
        HookCloseButton();
        OnClick("Apply", [this] {
            // An id that the library does not have does nothing, while text that is not a number
            // throws.
            if (const auto quest = QuestLibrary::Instance().GetItem(RequireInt("Quest"))) {
                Player::Instance().Quest().FillCompletedQuestList(*quest);
                ShowOverlay(fmt::format("на квест: {}", quest->id));
            }
        });
    }
};

// Shows which library and host are in use, and stores a task that sets or removes a hacked library
// version. Versions are turned to their shown form for the labels and fields, and back to their
// data form for the task.
class LibraryWidget final : public RestartingWidget {
    using LibraryMode = Player::LibraryMode;

    static const ConfigurationData& Configuration() { return ConfigurationData::Instance(); }
    static std::string ModeText(LibraryMode mode) { return "(" + Player::GetLibraryModeLabel(mode) + ")"; }

    void Initialize() override {
        const Player& player = Player::Instance();
        // Left empty in the other modes, which keeps "Remove" disabled in Draw.
        if (player.GetCurrentLibraryMode() == LibraryMode::Hack)
            _currentHackedLibver = player.GetCurrentLibver();
        Field("InitLibrary").SetText(LibraryData::GetLibverForShow(Configuration().library.mainLibver));
        Label("Host").SetText(Configuration().server.GetHostUrl());
        Label("Libver").SetText(LibraryData::GetLibverForShow(player.GetCurrentLibver()));
        Label("LibMode").SetText(ModeText(player.GetCurrentLibraryMode()));

        HookCloseButton();
        OnClick("Prod", [this] { SwitchDebugHost(Configuration().server.productionHostUrl); });
        OnClick("Dev", [this] { SwitchDebugHost(Configuration().server.devHostUrl); });
        OnClick("Apply", [this] {
            SaveAndShow({HackLibTask::ModeType::SetHack, LibraryData::GetLibverForData(Field("InitLibrary").GetText()),
                         LibraryData::GetLibverForData(Field("Library").GetText())});
        });
        OnClick("Remove", [this] {
            // The empty host deletes the stored debug host, so removal gives up both the host and
            // the hacked version.
            SwitchDebugHost({});
            SaveAndShow({HackLibTask::ModeType::RemoveHack});
        });
    }

    // Checked every frame, so the fields need no change handlers. "Apply" needs both versions
    // filled in and a wanted one that differs from the current hack.
    void Draw() override {
        const std::string& wanted = Field("Library").GetText();
        Control<Button>("Remove").interactable = !_currentHackedLibver.empty();
        Control<Button>("Apply").interactable =
            !wanted.empty() && wanted != _currentHackedLibver && !Field("InitLibrary").GetText().empty();
    }

    void SwitchDebugHost(const std::string& host) const {
        if (host.empty())
            Preferences::Instance().DeleteKey(configuration::ServerData::DEBUG_HOST_KEY);
        else
            Preferences::Instance().SetString(configuration::ServerData::DEBUG_HOST_KEY, host);
        // Read back from the configuration, since the argument is empty when the stored host has
        // been deleted.
        Label("Host").SetText(Configuration().server.GetHostUrl());
    }

    // Stores the task, then shows an overlay with the present version and mode on one line and the
    // coming ones on the next. A removal has no hacked version to show, so the main one stands
    // there.
    void SaveAndShow(const HackLibTask& task) const {
        task.Store();
        const bool sets = task.mode == HackLibTask::ModeType::SetHack;
        const Ref<Node> overlay = ShowOverlay(
            fmt::format("{} {}\n→ {} {}", Label("Libver").GetText(), Label("LibMode").GetText(),
                        LibraryData::GetLibverForShow(sets ? task.hackLibver : Configuration().library.mainLibver),
                        ModeText(sets ? LibraryMode::Hack : LibraryMode::Main)));
        // Pressing the overlay's button deletes the task's key and closes the overlay. The handler
        // holds the overlay and not this widget.
        overlay->GetInChildren<Button>()->clicked.Subscribe(overlay.Get(), [overlay] {
            Preferences::Instance().DeleteKey(HackLibTask::HACK_LIB_TASK_PLAYER_PREFS_KEY);
            overlay->Destroy();
        });
    }

    std::string _currentHackedLibver;
};

class BoostWidget final : public HUDWidget {
public:
    void Bind(Fields& fields) override { fields("itemPrefab", _itemPrefab); }

private:
    // Ties a boost to the field that shows and edits its count.
    struct Item {
        BoostType boostId;
        Ref<InputField> count;
    };

    void Initialize() override {
        HookCloseButton();
        // Without a loaded player there are no counts to show, so no rows are made and "Apply"
        // gets no handler.
        if (const Player* player = Player::TryInstance(); !player || !player->IsLoaded())
            return;
        for (const BoostType boostId : BoostLibrary::START_BOOSTS_IDS)
            AddItem(boostId, "(start) ");
        for (const BoostType boostId : BoostLibrary::IN_GAME_BOOST_IDS)
            AddItem(boostId, "");
        OnClick("Apply", [this] { std::ranges::for_each(_items, ApplyChanges); });
    }

    void AddItem(BoostType boostId, const std::string& titlePrefix) {
        // Boosts that the library does not describe get no row.
        const auto libItem = BoostLibrary::Instance().GetItem(boostId);
        if (!libItem)
            return;
        const Ref<Node> row = _itemPrefab->Instantiate(Child("Items"));
        row->name = ToString(boostId);
        row->Find("Caption")->Get<Text>()->SetText(titlePrefix + libItem->title);
        ShowCount(_items.emplace_back(Item{boostId, row->GetInChildren<InputField>()}));
    }

    static void ShowCount(const Item& item) {
        item.count->SetText(std::to_string(Player::Instance().Boosts().GetCount(item.boostId)));
    }

    // Turns the typed count into a difference, which is what ChangeData takes: 5 typed over 3 held
    // gives +2. Unreadable text, or a difference that does not fit an int, counts as no change.
    static void ApplyChanges(const Item& item) {
        BoostsController& boosts = Player::Instance().Boosts();
        const auto typed = ParseInt(item.count->GetText());
        if (const int delta = typed ? FitInt(int64_t{*typed} - boosts.GetCount(item.boostId)).value_or(0) : 0)
            boosts.ChangeData(item.boostId, delta);
        // Shown again even without a change, so rejected text gives way to the count that is held.
        ShowCount(item);
    }

    TemplatePtr _itemPrefab;
    std::vector<Item> _items;
};

class NetConnectionWidget final : public HUDWidget {
    void Initialize() override {
        HookCloseButton();
        OnClick("Connect", InternetChecker::ToggleDebugInternetConnection);
    }

    // Polls the state every frame, so the button also follows changes that it did not make.
    // "Connect" names the node that holds both the image and the label.
    void Draw() override {
        const bool online = InternetChecker::IsConnectionAvailable();
        Control<Image>("Connect").color = online ? HUD_GREEN : colors::WHITE;
        Label("Connect").SetText(online ? "ON" : "OFF");
    }
};

class SkipperWidget final : public HUDWidget {
    void Initialize() override {
        HookCloseButton();
        OnClick("Skip", SkipHandlers::Skip);
    }
};

// The classes have no header, so registration is how content reaches them. AmountWidget is
// abstract and is not listed.
REGISTER_COMPONENT(CurrencyWidget);
REGISTER_COMPONENT(LivesWidget);
REGISTER_COMPONENT(TimeHackWidget);
REGISTER_COMPONENT(TimeMachineWidget);
REGISTER_COMPONENT(LanguageWidget);
REGISTER_COMPONENT(SetQuestWidget);
REGISTER_COMPONENT(LibraryWidget);
REGISTER_COMPONENT(BoostWidget);
REGISTER_COMPONENT(NetConnectionWidget);
REGISTER_COMPONENT(SkipperWidget);

} // namespace
} // namespace tallowby::devtools
