#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    /// An "https://" address. It goes out exactly as given.
    std::string url;
    /// Makes the request a POST of these fields.
    std::optional<FormFields> form;
    /// A file to put a successful answer's body into, in place of `HttpResponse::body`.
    std::filesystem::path destination;
    /// Hears how much of the answer has arrived, from 0 to 1.
    std::function<void(float)> onProgress;
    /// Only opens the connection, handshake and all, and asks nothing: success means the host can be reached.
    bool connectOnly = false;
};

enum class HttpResult {
    Success,
    ConnectionError,
    /// The server answered with an error status.
    ProtocolError,
    /// The answer arrived but could not be used or stored.
    DataProcessingError,
};

struct HttpResponse {
    HttpResult result = HttpResult::Success;
    std::string error;
    std::string body;

    bool IsSuccess() const { return result == HttpResult::Success; }
};

/// `path` below the address `base`, with one slash between them however many the two bring.
std::string JoinUrl(std::string_view base, std::string_view path);

/// HTTPS that never blocks a frame. Servers' certificates are always verified.
class HttpClient : public Singleton<HttpClient> {
public:
    HttpClient();

    /// Has no time limit of its own. Cancelling aborts the exchange and throws; any other failure is in the response.
    Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});

    /// Blocks while exchanges are waiting for the network, for at most `limit`. A loop that runs frames faster than
    /// real time calls this between them, so that its time-outs do not outrun the server.
    void WaitForNetwork(std::chrono::duration<double> limit);

    /// A PEM file to trust besides the system's authorities. It is read for every exchange, and may be missing.
    std::filesystem::path trustedCertificate;

private:
    class Connections;
    class Transfer;

    std::shared_ptr<Connections> _connections;
};

} // namespace tallowby::platform
