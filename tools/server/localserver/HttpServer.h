#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tallowby::localserver {

class Certificate;

/// One request, read whole.
struct Request {
    std::string method;
    /// As sent, with its query.
    std::string target;
    /// The target up to its query, unescaped.
    std::string path;
    std::string contentType;
    std::string body;
};

struct Reply {
    int status = 200;
    std::string contentType = "text/plain";
    /// Shared, so that many answers of one large file hold it once. Null for none.
    std::shared_ptr<const std::string> body;
    /// Sends this many bytes of the body, then calls `holdRest` before it sends the rest.
    std::optional<size_t> stallAfter;
    std::function<void()> holdRest;
};

/// HTTPS on the loopback interface, one request a connection, from threads of its own between construction and
/// destruction. What a request may cost is bounded before it is read: its head, its body, the time it takes to send
/// them, and the connections open at once.
class HttpServer {
public:
    /// Called on a thread that may wait; several run at once.
    using Handler = std::function<Reply(const Request&)>;

    /// Listens, and queues the connections until `Serve`. Throws when it cannot listen on `port`; 0 takes any free
    /// port.
    HttpServer(const Certificate& certificate, int port);
    /// Waits for the handlers that are running, so whatever holds one has to let it go first.
    ~HttpServer();

    /// Answers every request with `handler` from now on. Called once.
    void Serve(Handler handler);
    int Port() const;

private:
    class Connection;
    struct Network;

    std::unique_ptr<Network> _network;
};

} // namespace tallowby::localserver
