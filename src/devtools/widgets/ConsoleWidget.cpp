/*
 * Turns log entries into rows, counters and a last-line preview. While the widget is enabled,
 * HandleEngineLog counts each entry and hands it to AddItemAsync, which builds the row at the end
 * of the frame. The filters hide rows without removing them, and _counts is kept apart from _rows,
 * so trimming old rows leaves the counters alone. Past the error limit, entries are counted but
 * get no row.
 */
#include <deque>

#include "devtools/HUDUtils.h"
#include "devtools/HUDWidget.h"
#include "devtools/widgets/ConsoleInfoDelegate.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Toggle.h"
#include "services/device/Clipboard.h"

namespace tallowby::devtools {
namespace {

// The values index TYPES, TYPE_NAMES, OUTPUT_COLORS and the counters, so all of them must keep
// this order. The names also form the names of nodes, such as "LogToggle" and "LogCount".
enum class EConsoleType { Log, Warning, Error };
constexpr std::array TYPES{EConsoleType::Log, EConsoleType::Warning, EConsoleType::Error};
constexpr std::array TYPE_NAMES{"Log", "Warning", "Error"};
const std::array OUTPUT_COLORS{colors::WHITE, HUD_YELLOW, HUD_RED};

size_t IndexOf(EConsoleType type) {
    return static_cast<size_t>(type);
}

struct ConsoleItem {
    std::string message;
    std::string stackTrace;
    EConsoleType type{};

    /// The first characters of the message, which are all that a row shows.
    std::string StripMessage() const {
        constexpr int MESSAGE_LENGTH_LIMIT = 200;
        int characters = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cut falls
        // on the first byte of character 201, so no character is split: 200 two-byte letters keep
        // all 400 bytes.
        const auto end = std::ranges::find_if(
            message, [&](char byte) { return (byte & 0xC0) != 0x80 && ++characters > MESSAGE_LENGTH_LIMIT; });
        return {message.begin(), end};
    }
    std::string FullText() const { return message + '\n' + stackTrace; }
};

/// One row. A long press brings up its copy button.
struct ConsoleItemView final : Component, PointerHandler {
    void Bind(Fields& fields) override { fields("label", label)("background", background)("copyBtn", copyBtn); }

    void OnWake() override {
        // Copies the whole item, not the shortened text in the row, then hides the button until
        // the next long press.
        copyBtn->clicked.Subscribe(this, [this] {
            device::Clipboard::Push(item.FullText());
            copyBtn->GetNode().SetActive(false);
        });
    }
    void OnLongPress(const PointerEvent&) override { copyBtn->GetNode().SetActive(true); }

    ConsoleItem item;
    Ref<Text> label;
    Ref<Image> background;
    Ref<Button> copyBtn;
};

/// Mirrors the log, as a bar of counters, a small preview or a full panel.
class ConsoleWidget final : public HUDWidget {
public:
    void Bind(Fields& fields) override { fields("itemPrefab", _itemPrefab)("errorLimit", _errorLimit); }

private:
    static constexpr size_t AUTO_CLEAR_LIMIT = 1000;
    static constexpr size_t ROWS_KEPT_BY_AUTO_CLEAR = 100;

    void Initialize() override {
        OnClick("Minimized", [this] {
            ShowView("Full");
            ScrollToEnd().Forget();
        });
        OnClick("Preview/Minimize", [this] { ShowView("Minimized"); });
        OnClick("Preview/Enlarge", [this] { ShowView("Full"); });
        OnClick("Preview/Clear", [this] { ClearLog(); });
        OnClick("Full/Minimize", [this] {
            // Zeroed before ShowView, which redraws the counters. The rows stay.
            _counts = {};
            ShowView("Minimized");
        });
        OnClick("Full/Shrink", [this] { ShowView("Preview"); });
        OnClick("Full/Clear", [this] { ClearLog(); });
        OnClick("Full/CopyAll", [this] { CopyAllToClipboard(); });
        for (const EConsoleType type : TYPES)
            Filter(type).changed.Subscribe(this, [this, type](bool isOn) { OnFilterChanged(type, isOn); });
        UpdateLogsCount();
    }

    void OnEnable() override {
        _log = Log::Written().Subscribe([this](const LogEntry& entry) { HandleEngineLog(entry); });
        _info = ConsoleInfoDelegate::onChanged.Subscribe([this] { UpdateLibraryInfo(); });
        // The subscription reports later changes only; this picks up whatever was set while the
        // widget was disabled.
        UpdateLibraryInfo();
    }

    void OnDisable() override {
        _log.Reset();
        _info.Reset();
    }

    Toggle& Filter(EConsoleType type) const {
        return Control<Toggle>(fmt::format("{}Toggle", TYPE_NAMES[IndexOf(type)]));
    }

    void ShowView(std::string_view shown) {
        for (const std::string_view view : {"Minimized", "Preview", "Full"})
            Child(view).SetActive(view == shown);
        // Refreshes the counters for the view that has just come up.
        UpdateLogsCount();
    }

    void UpdateLibraryInfo() const {
        Label("Header").SetText(ConsoleInfoDelegate::title);
        Label("Description").SetText(ConsoleInfoDelegate::description);
    }

    // Writes each counter to its own label and all three to the small bar: 3 logs, 1 warning and
    // no errors read 3/1/0, each number in its type's colour.
    void UpdateLogsCount() const {
        std::vector<std::string> coloured;
        for (size_t i = 0; i < TYPES.size(); ++i) {
            coloured.push_back(fmt::format("<color={}>{}</color>", ColorQX::ToHex(OUTPUT_COLORS[i]), _counts[i]));
            Label(fmt::format("{}Count", TYPE_NAMES[i])).SetText(std::to_string(_counts[i]));
        }
        Label("Minimized").SetText(fmt::format("{}", fmt::join(coloured, "/")));
    }

    void HandleEngineLog(const LogEntry& entry) {
        // Any level other than Info and Warning counts as an error.
        const EConsoleType type = entry.level == LogLevel::Info      ? EConsoleType::Log
                                  : entry.level == LogLevel::Warning ? EConsoleType::Warning
                                                                     : EConsoleType::Error;
        ++_counts[IndexOf(type)];
        // The error has been counted by now, so with a limit of 100 the hundredth still gets a row
        // and the next does not. From then on logs and warnings get none either.
        if (_counts[IndexOf(EConsoleType::Error)] <= _errorLimit)
            AddItemAsync({entry.message, entry.stackTrace, type}).Forget();
    }

    // Takes the item by value, because the coroutine outlives the log entry that it was made from.
    Task<> AddItemAsync(ConsoleItem item) {
        co_await EndOfFrame(Token());
        // With 1001 rows present, the next entry cuts them to the newest 100 and then adds its
        // own, making 101.
        if (_rows.size() > AUTO_CLEAR_LIMIT)
            KeepNewestRows(ROWS_KEPT_BY_AUTO_CLEAR);

        const auto row = _itemPrefab->Instantiate<ConsoleItemView>(Control<ScrollArea>("Rows").Content());
        for (Text* label : {row->label.Get(), &Label("LastLine")}) {
            label->SetText(item.StripMessage());
            label->color = OUTPUT_COLORS[IndexOf(item.type)];
        }
        // A row that arrives while a filter is on starts hidden unless its type matches.
        row->GetNode().SetActive(!_displayedType || _displayedType == item.type);
        row->GetNode().Get<Button>()->clicked.Subscribe(this, [this, row] { Select(row); });
        // Moved last, since the lines above still read the item.
        row->item = std::move(item);
        _rows.push_back(row);
        UpdateLogsCount();
        co_await ScrollToEnd();
    }

    /// Waits for the layout to take in the latest change.
    Task<> ScrollToEnd() {
        co_await EndOfFrame(Token());
        co_await EndOfFrame(Token());
        Control<ScrollArea>("Rows").SetVerticalPosition(0);
    }

    void Select(const Ref<ConsoleItemView>& row) {
        // Position 1 is the top, so a new trace is read from its start; ScrollToEnd uses 0 for the
        // bottom.
        Control<ScrollArea>("Trace").SetVerticalPosition(1);
        Label("TraceText").SetText(row->item.stackTrace);
        // Gives the row selected before its plain background back, so one row at a time is
        // highlighted.
        if (_currentItemBg)
            _currentItemBg->color = {0, 0, 0, 0.35f};
        _currentItemBg = row->background;
        _currentItemBg->color = {0.5f, 0.5f, 0.5f, 0.35f};
    }

    // At most one filter is on at a time; with none on, all rows are displayed.
    void OnFilterChanged(EConsoleType type, bool isOn) {
        for (const EConsoleType other : TYPES)
            if (isOn && other != type)
                Filter(other).SetOn(false);
        // Set after the other toggles are switched off. Should SetOn raise their events, those
        // nested calls would clear the type, and this assignment restores it.
        _displayedType = isOn ? std::optional(type) : std::nullopt;
        for (const auto& row : _rows)
            row->GetNode().SetActive(!isOn || row->item.type == type);
        if (!isOn)
            ScrollToEnd().Forget();
    }

    // Drops rows from the old end. A count of 0 empties the list, as ClearLog does.
    void KeepNewestRows(size_t count) {
        for (; _rows.size() > count; _rows.pop_front())
            _rows.front()->GetNode().Destroy();
    }

    void ClearLog() {
        Label("TraceText").SetText({});
        Label("LastLine").SetText({});
        KeepNewestRows(0);
        _counts = {};
        UpdateLogsCount();
    }

    // Takes in rows that a filter hides, oldest first, with full messages and traces.
    void CopyAllToClipboard() const {
        std::string all;
        for (const auto& row : _rows)
            all += row->item.FullText() + '\n';
        device::Clipboard::Push(all);
    }

    TemplatePtr _itemPrefab;
    /// Past this many errors no line gets a row, until the counters are reset.
    unsigned _errorLimit = 100;
    /// Oldest first.
    std::deque<Ref<ConsoleItemView>> _rows;
    // Entries since the last reset, which may be more than there are rows.
    std::array<unsigned, TYPES.size()> _counts{};
    /// Empty while all are displayed.
    std::optional<EConsoleType> _displayedType;
    Ref<Image> _currentItemBg;
    // Both subscriptions last from OnEnable to OnDisable, so a disabled console collects no
    // entries.
    Subscription _log;
    Subscription _info;
};

REGISTER_COMPONENT(ConsoleItemView);
REGISTER_COMPONENT(ConsoleWidget);

} // namespace
} // namespace tallowby::devtools
