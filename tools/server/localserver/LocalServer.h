#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "localserver/Settings.h"
#include "localserver/Traffic.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace tallowby::localserver {

class GameApi;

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
    using Answer = std::function<std::optional<std::string>()>;

    void Route(const httplib::Request& request, const std::string& body, httplib::Response& response);
    /// Sends what `answer` gives, or "not found", as the fault for `name` allows.
    void Serve(const std::string& name, const char* contentType, const Answer& answer, httplib::Response& response);

    Settings _settings;
    std::string _host;
    std::unique_ptr<GameApi> _api;
    std::unique_ptr<httplib::Server> _http;
    std::thread _listener;
};

} // namespace tallowby::localserver
