#include "devtools/widgets/RemoteDebugWidget.h"

#include "platform/core/Log.h"
#include "platform/files/Preferences.h"
#include "platform/ui/Dropdown.h"

namespace tallowby::devtools {
namespace {

constexpr const char* HOST_KEY = "RemoteDebugHost";
constexpr const char* PORT_KEY = "RemoteDebugPort";
constexpr const char* AUTOSTART_KEY = "RemoteDebugAutostart";
constexpr int DEFAULT_SERVER_PORT = 889;

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        switch (letter) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += letter;
        }
    }
    return escaped;
}

std::string ToHtml(const LogEntry& entry) {
    const char* color = entry.level == LogLevel::Info ? "green" : entry.level == LogLevel::Warning ? "#FFA500" : "red";
    return fmt::format(R"(<font color="{}">{}</font><br>)", color, EscapeHtml(entry.message));
}

} // namespace

REGISTER_COMPONENT(RemoteDebugWidget);

void RemoteDebugWidget::Initialize() {
    Preferences& preferences = Preferences::Instance();
    _session = preferences.GetInt(SESSION_KEY) + 1;
    preferences.SetInt(SESSION_KEY, _session);
    _autoStart = preferences.GetInt(AUTOSTART_KEY) == 1;

    Dropdown& autostart = Control<Dropdown>("Autostart");
    autostart.SetValue(preferences.GetInt(AUTOSTART_KEY));
    autostart.changed.Subscribe(this, [](int value) { Preferences::Instance().SetInt(AUTOSTART_KEY, value); });
    Field("Host").SetText(preferences.GetString(HOST_KEY, Field("Host").GetText()));
    Field("Port").SetText(std::to_string(preferences.GetInt(PORT_KEY, DEFAULT_SERVER_PORT)));
    Label("ClientIp").SetText("Client ip : " + LocalIpAddress());

    _log = Log::Written().Subscribe([this](const LogEntry& entry) {
        if (_udpClient)
            _udpClient->Send(ToHtml(entry));
    });
    OnClick("Close", [this] { parentNode->DismissWidget(); });
    OnClick("Hide", [this] { ShowFullView(false); });
    OnClick("SmallView", [this] { ShowFullView(true); });
    OnClick("Connect", [this] { ConnectToServer(); });
}

void RemoteDebugWidget::OnStart() {
    Log::Info("RemoteDebug Autostart : {}", _autoStart ? "True" : "False");
    Log::Info("RemoteDebug Session : {}", _session);
    // The HUD opens this widget at start-up, where it is wanted only with autostart.
    if (!_autoStart && _session == 1)
        parentNode->DismissWidget();
}

void RemoteDebugWidget::Draw() {
    // A host's name is looked up in the background, so only now may it turn out to lead nowhere.
    if (_udpClient && _udpClient->HasFailed()) {
        _udpClient.reset();
        Log::Error("Remote debug connect exception : no address for {}", _host);
    }
}

void RemoteDebugWidget::OnDismiss() {
    _log.Reset();
    Log::Info("Aborting thread failed");
    _udpClient.reset();
}

void RemoteDebugWidget::ShowFullView(bool full) const {
    Child("FullView").SetActive(full);
    Child("SmallView").SetActive(!full);
}

void RemoteDebugWidget::ConnectToServer() {
    _udpClient.reset();
    try {
        _host = Field("Host").GetText();
        const int port = RequireInt("Port");
        Preferences::Instance().SetString(HOST_KEY, _host);
        Preferences::Instance().SetInt(PORT_KEY, port);
        _udpClient.emplace(_host, port);
    } catch (const std::exception& error) {
        Log::Error("Remote debug connect exception : {}", error.what());
    }
}

} // namespace tallowby::devtools
