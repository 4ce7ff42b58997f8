#include "localserver/LocalServer.h"

#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <httplib.h>

#include "localserver/Certificate.h"
#include "localserver/Disk.h"
#include "localserver/GameApi.h"

namespace tallowby::localserver {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* ANY_PATH = R"([\s\S]*)";
/// Each connection holds a thread from its handshake to its close, so an idle one holds one for `IDLE_TIMEOUT`. This
/// many leave room for a hundred such beside the game's own requests.
constexpr size_t MOST_THREADS = 128;
constexpr std::chrono::seconds IDLE_TIMEOUT{3};
constexpr size_t MAX_BODY_SIZE = 16 << 20;
constexpr int STATUS_OK = 200;
constexpr int STATUS_NOT_FOUND = 404;

/// Serves the connections on threads that end once none is waiting, up to `limit` of them at once. A thread gives back
/// its stack as it ends, and matching a long address takes much of one.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(size_t limit) : _limit(limit) {}

    void enqueue(std::function<void()> connection) override {
        const std::lock_guard lock(_mutex);
        _waiting.push_back(std::move(connection));
        for (const std::thread::id id : _finished)
            _threads.extract(id).mapped().join();
        _finished.clear();
        if (_threads.size() >= _limit)
            return;
        try {
            std::thread thread([this] { Serve(); });
            _threads.emplace(thread.get_id(), std::move(thread));
        } catch (const std::system_error&) {
            // The threads that run take it in their turn.
            if (_threads.empty())
                throw;
        }
    }

    /// Called once nothing more comes.
    void shutdown() override {
        std::unique_lock lock(_mutex);
        while (!_threads.empty()) {
            auto threads = std::exchange(_threads, {});
            lock.unlock();
            for (auto& [id, thread] : threads)
                thread.join();
            lock.lock();
        }
    }

private:
    void Serve() {
        std::unique_lock lock(_mutex);
        while (!_waiting.empty()) {
            std::function<void()> connection = std::move(_waiting.front());
            _waiting.pop_front();
            lock.unlock();
            connection();
            connection = nullptr;
            lock.lock();
        }
        // Its last touch of this queue is the unlock that follows, so joining it under the lock is safe.
        _finished.push_back(std::this_thread::get_id());
    }

    const size_t _limit;
    std::mutex _mutex;
    std::deque<std::function<void()>> _waiting;
    std::map<std::thread::id, std::thread> _threads;
    std::vector<std::thread::id> _finished;
};

std::unique_ptr<httplib::Server> MakeHttpServer(const Certificate& certificate) {
    auto http = std::make_unique<httplib::SSLServer>(certificate.x509.get(), certificate.key.get());
    http->new_task_queue = [] { return new ConnectionThreads(MOST_THREADS); };
    http->set_payload_max_length(MAX_BODY_SIZE);
    http->set_tcp_nodelay(true);
    // An idle connection would hold a thread, and with it the shutdown. One that sends nothing, in its handshake or
    // after it, is closed soon.
    http->set_keep_alive_max_count(1);
    http->set_keep_alive_timeout(IDLE_TIMEOUT.count());
    http->set_read_timeout(IDLE_TIMEOUT);
    // The library's default lets a second server share the port unnoticed.
    http->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    return http;
}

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
    _http = MakeHttpServer(certificate);
    int port = _settings.port;
    if (port == 0 ? (port = _http->bind_to_any_port(LOOPBACK)) < 0 : !_http->bind_to_port(LOOPBACK, port))
        throw std::runtime_error(fmt::format("Can't listen on {}:{}", LOOPBACK, _settings.port));
    _host = fmt::format("{}:{}", LOOPBACK, port);
    _api = std::make_unique<GameApi>(_settings, _host);
    ReplaceFile(CertificateFile(), certificate.ToPem());

    _http->Get(ANY_PATH, [this](const auto& request, auto& response) { Route(request, "", response); });
    // Reading the body here avoids the library's 8 KB limit on forms.
    _http->Post(ANY_PATH, [this](const auto& request, auto& response, const httplib::ContentReader& read) {
        std::string body;
        const bool complete = !request.is_multipart_form_data() && read([&](const char* bytes, size_t size) {
            body.append(bytes, size);
            return body.size() <= MAX_BODY_SIZE;
        });
        Route(request, complete ? body : "", response);
    });

    _listener = std::thread([this] { _http->listen_after_bind(); });
    // Stopping has no effect before the listener is running.
    while (!_http->is_running())
        std::this_thread::yield();
}

LocalServer::~LocalServer() {
    _http->stop();
    traffic.ClearFaults();
    _listener.join();
}

void LocalServer::Route(const httplib::Request& request, const std::string& body, httplib::Response& response) {
    const std::vector<std::string> path = SplitPath(request.path);
    if (path.empty()) {
        Serve("/", "text/plain", [] { return std::optional<std::string>("Corvetta local server\n"); }, response);
    } else if (path.size() > 1 && path.front().starts_with(_settings.project + "-")) {
        const std::string query = request.target.substr(request.target.find('?') + 1);
        const Answer call = [&] { return _api->Answer(path.back(), query, body); };
        Serve(path.back(), "application/json", call, response);
    } else if (path.front() == _settings.project) {
        const std::string file = fmt::to_string(fmt::join(path.begin() + 1, path.end(), "/"));
        const Answer read = [&] { return ReadFileInside(_settings.hostedFolder, file); };
        Serve(file, "application/octet-stream", read, response);
    } else {
        response.status = STATUS_NOT_FOUND;
    }
}

void LocalServer::Serve(const std::string& name, const char* contentType, const Answer& answer,
                        httplib::Response& response) {
    const Fault fault = traffic.Begin(name);
    const std::optional<std::string> body = fault.body ? fault.body : answer();
    traffic.End();

    response.status = fault.status.value_or(body ? STATUS_OK : STATUS_NOT_FOUND);
    if (!body || fault.stallAfter.value_or(body->size()) >= body->size()) {
        response.set_content(body.value_or(""), contentType);
        return;
    }
    response.set_content_provider(
        body->size(), contentType,
        [this, bytes = *body, head = *fault.stallAfter](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset < head)
                return sink.write(bytes.data() + offset, head - offset);
            traffic.WaitUntilCleared();
            return sink.write(bytes.data() + offset, length);
        });
}

} // namespace tallowby::localserver
