#pragma once

#include <functional>
#include <memory>

#include "localserver/HostedFiles.h"
#include "localserver/Settings.h"
#include "localserver/Traffic.h"

namespace tallowby::localserver {

class GameApi;
class HttpServer;
struct Reply;
struct Request;

/// The game's server and static content host, over HTTPS on the loopback interface. It serves from threads of its own
/// between construction and destruction.
class LocalServer {
public:
    /// Throws when the port is taken or the data folder cannot be written.
    explicit LocalServer(Settings settings);
    ~LocalServer();

    /// As in "127.0.0.1:8743".
    const std::string& Host() const { return _host; }
    /// The certificate that a client has to trust.
    std::filesystem::path CertificateFile() const { return _settings.dataFolder / "certificate.pem"; }

    Traffic traffic;

private:
    /// Null when there is none.
    using Answer = std::function<std::shared_ptr<const std::string>()>;

    Reply Route(const Request& request);
    /// What `answer` gives, or "not found", as the fault for `name` allows.
    Reply Serve(const std::string& name, const char* contentType, const Answer& answer);

    Settings _settings;
    std::string _host;
    std::unique_ptr<GameApi> _api;
    HostedFiles _hosted{_settings.hostedFolder};
    std::unique_ptr<HttpServer> _http;
};

} // namespace tallowby::localserver
