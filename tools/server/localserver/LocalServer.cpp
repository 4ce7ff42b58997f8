/*
 * Answers each HTTP request from the game's API or from the hosted files, changed by any fault set
 * in `traffic`. The HTTP server's threads enter at `Route`, which chooses the source by the first
 * path segment and passes it to `Serve`, which asks for a fault, gets the body and builds the
 * reply. Handlers run side by side and share the members, so those are ready before serving
 * starts.
 */
#include "localserver/LocalServer.h"

#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "localserver/Certificate.h"
#include "localserver/Disk.h"
#include "localserver/GameApi.h"
#include "localserver/HttpServer.h"

namespace tallowby::localserver {
namespace {

constexpr int STATUS_OK = 200;
constexpr int STATUS_NOT_FOUND = 404;

/// An address may hold doubled slashes, as older clients made them, so empty segments do not count.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> segments;
    std::istringstream stream(path);
    for (std::string segment; std::getline(stream, segment, '/');)
        if (!segment.empty())
            segments.push_back(segment);
    return segments;
}

} // namespace

LocalServer::LocalServer(Settings settings) : _settings(std::move(settings)) {
    const Certificate certificate;
    // Listening comes first, because port 0 becomes a real number only then and the API is given
    // the host with that number. A taken port throws here, before the certificate file is
    // replaced.
    _http = std::make_unique<HttpServer>(certificate, _settings.port);
    _host = fmt::format("127.0.0.1:{}", _http->Port());
    _api = std::make_unique<GameApi>(_settings, _host);
    ReplaceFile(CertificateFile(), certificate.ToPem());
    _http->Serve([this](const Request& request) { return Route(request); });
}

LocalServer::~LocalServer() {
    // Releases the requests that are held, which the server waits for.
    traffic.ClearFaults();
    _http.reset();
}

Reply LocalServer::Route(const Request& request) {
    const std::vector<std::string> path = SplitPath(request.path);
    if (path.empty())
        return Serve("/", "text/plain", [] { return std::make_shared<const std::string>("Corvetta local server\n"); });
    // With the project "demo", "/demo-x/ping" is an API call named "ping", while
    // "/demo/bundles/ui.bundle" goes on to the hosted files.
    if (path.size() > 1 && path.front().starts_with(_settings.project + "-")) {
        const std::string query = request.target.substr(request.target.find('?') + 1);
        // Only a POST sends form fields, and only as a plain form.
        const bool form = request.method == "POST" && !request.contentType.starts_with("multipart/form-data");
        const Answer call = [&] {
            return std::make_shared<const std::string>(_api->Answer(path.back(), query, form ? request.body : ""));
        };
        return Serve(path.back(), "application/json", call);
    }
    if (path.front() == _settings.project) {
        const std::string file = fmt::to_string(fmt::join(path.begin() + 1, path.end(), "/"));
        const Answer read = [&] { return _hosted.Read(file); };
        return Serve(file, "application/octet-stream", read);
    }
    return {.status = STATUS_NOT_FOUND};
}

Reply LocalServer::Serve(const std::string& name, const char* contentType, const Answer& answer) {
    const Fault fault = traffic.Begin(name);
    std::shared_ptr<const std::string> body = fault.body ? std::make_shared<const std::string>(*fault.body) : answer();
    traffic.End();

    // A fault's status wins over the one that the body implies. The body is tested before it is
    // moved from, since braces initialize in order.
    Reply reply{.status = fault.status.value_or(body ? STATUS_OK : STATUS_NOT_FOUND),
                .contentType = contentType,
                .body = std::move(body)};
    // A body of 10 bytes that stalls after 10 goes out whole, as nothing would be left to hold.
    if (fault.stallAfter && reply.body && *fault.stallAfter < reply.body->size()) {
        reply.stallAfter = fault.stallAfter;
        reply.holdRest = [this] { traffic.WaitUntilCleared(); };
    }
    return reply;
}

} // namespace tallowby::localserver
