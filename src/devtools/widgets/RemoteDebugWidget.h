#pragma once

#include <optional>

#include "devtools/HUDWidget.h"
#include "platform/net/UdpClient.h"

namespace tallowby::devtools {

/// Once connected, sends every log line to a host as one UDP datagram: a coloured fragment of HTML.
class RemoteDebugWidget final : public HUDWidget {
public:
    /// The preference that counts how often the widget has been opened in this run.
    static constexpr const char* SESSION_KEY = "RemoteDebugSession";

private:
    void Initialize() override;
    void OnStart() override;
    void Draw() override;
    void OnDismiss() override;
    void ShowFullView(bool full) const;
    void ConnectToServer();

    /// Only while it may reach the host.
    std::optional<UdpClient> _udpClient;
    std::string _host;
    Subscription _log;
    bool _autoStart = false;
    int _session = 0;
};

} // namespace tallowby::devtools
