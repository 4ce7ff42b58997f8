#include "localserver/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fmt/format.h>
#include <malloc.h>

#include "localserver/Acknowledged.h"
#include "localserver/Call.h"
#include "localserver/Certificate.h"

namespace tallowby::localserver {
namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Error = boost::system::error_code;
using namespace std::chrono_literals;

/// From connecting, a client has this long to begin its handshake; from the end of the handshake, as long to send its
/// request's head, and as long again for its body once the server is ready to read it.
constexpr auto REQUEST_TIME = 5s;
/// From its first byte, a client has this long to end its handshake. A client that moves its connections on between
/// the frames of a game needs a frame for each step of it, and a frame of a busy machine can take seconds. While the
/// server has no room for more clients, a handshake has only REQUEST_TIME, so that clients that begin one and go no
/// further cannot keep others out for long.
constexpr auto HANDSHAKE_TIME = 30s;
/// An answer has this long, and a second more for each so many bytes of it that the client has taken, so that one
/// that reads slowly but steadily gets the largest file whole, one that takes a little now and then does not hold its
/// connection for much longer, and one that takes nothing is given up. What it has taken is what its system
/// acknowledges, which takes more only once much of its buffer is free: at SLOWEST_READ every several seconds, and
/// far longer where it drops some of what it was sent and waits for it again.
constexpr auto ANSWER_TIME = 30s;
constexpr size_t SLOWEST_READ = 16 << 10;
/// While the server has no room for more clients, an answer has this instead, and one that its client takes none of
/// for as long is given up, so that a client that waits to connect gets in soon.
constexpr auto CROWDED_TIME = 3s;
/// What the system holds of an answer that its client has not taken yet, so that one that reads nothing costs little.
constexpr int SEND_BUFFER = 512 << 10;
/// How often what the client has taken of an answer is looked at.
constexpr auto WATCH_EVERY = 1s;
/// For what is left to read of a refused request, and for the closing handshake.
constexpr auto CLOSING_TIME = 1s;
/// The game's longest addresses take a few kilobytes.
constexpr size_t HEAD_LIMIT = 64 << 10;
/// The library keeps each header apart, at many times the size of a short one; the game sends a handful.
constexpr size_t MOST_FIELDS = 100;
constexpr size_t MAX_BODY_SIZE = 16 << 20;
/// Answering a request takes many times its size in memory, so what is answered at once is bounded by the bytes of
/// the requests (address and body), in lanes that never wait for each other: the game's own requests, a few KB, ...
constexpr size_t TINY_REQUEST_SIZE = 16 << 10;
constexpr size_t TINY_CALLS_BUDGET = 256 << 10;
/// ... the rest up to this, its saves among them, ...
constexpr size_t LARGE_REQUEST_SIZE = 256 << 10;
constexpr size_t SMALL_CALLS_BUDGET = 512 << 10;
/// ... and larger ones, one at a time. After a large call, or once the others have come to this many bytes since, the
/// memory that answering them took is given back to the system.
constexpr size_t TRIM_AFTER = 1 << 20;
/// Requests up to this are read whole as they come.
constexpr size_t SMALL_REQUEST_SIZE = 64 << 10;
/// The bodies of larger ones up to LARGE_REQUEST_SIZE are read while their declared lengths add up to this, from
/// reading to answer, and wait while they do not.
constexpr size_t MIDDLE_BODIES_BUDGET = 8 << 20;
/// The bodies of larger ones still are read at once while what has arrived of them all stays under this, and wait
/// while it does not; each read takes at most the connection's buffer past it. What a client declares and does not
/// send costs nothing.
constexpr size_t LARGE_BODIES_BUDGET = 32 << 20;
/// Handlers may wait, each on a thread of its own; this many leave room for the game's requests beside any held ones.
constexpr size_t MOST_THREADS = 128;
/// Past this many, the others wait in the listen queue until some close.
constexpr size_t MOST_CONNECTIONS = 512;
constexpr auto FULL_RETRY = 100ms;

constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

/// Runs jobs on threads that end once none is waiting, up to `limit` of them at once. A thread gives back its stack as
/// it ends.
class Workers {
public:
    explicit Workers(size_t limit) : _limit(limit) {}

    /// After `Shutdown`, drops `job`: what it would have done ends with the server.
    void Run(std::function<void()> job) {
        std::unique_lock lock(_mutex);
        if (_stopped) {
            lock.unlock();
            return;
        }
        _waiting.push_back(std::move(job));
        for (const std::thread::id id : _finished)
            if (auto finished = _threads.extract(id))
                finished.mapped().join();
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

    /// Runs what waits, and returns once every thread has ended. Called once nothing more comes.
    void Shutdown() {
        std::unique_lock lock(_mutex);
        while (!_threads.empty()) {
            auto threads = std::exchange(_threads, {});
            lock.unlock();
            for (auto& [id, thread] : threads)
                thread.join();
            lock.lock();
        }
        // Those threads were joined here, and a job that came later would start one that nobody joins.
        _finished.clear();
        _stopped = true;
    }

private:
    void Serve() {
        std::unique_lock lock(_mutex);
        while (!_waiting.empty()) {
            std::function<void()> job = std::move(_waiting.front());
            _waiting.pop_front();
            lock.unlock();
            job();
            job = nullptr;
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
    bool _stopped = false;
};

/// Lets holders through while the bytes they hold add up to at most its size, in order of asking, without holding up a
/// thread while one waits. One that does not fit goes through alone.
class Room {
public:
    /// Gives its bytes back once its last copy is gone.
    using Share = std::shared_ptr<void>;

    explicit Room(size_t size) : _size(size) {}

    /// Calls `then` with a share of `bytes`, at once or from whichever thread gives back room.
    void Take(size_t bytes, std::function<void(Share)> then) {
        std::unique_lock lock(_mutex);
        if (!_waiting.empty() || !Fits(bytes)) {
            _waiting.emplace_back(bytes, std::move(then));
            return;
        }
        _taken += bytes;
        lock.unlock();
        then(Make(bytes));
    }

private:
    bool Fits(size_t bytes) const { return _taken == 0 || _taken + bytes <= _size; }

    Share Make(size_t bytes) {
        return {this, [bytes](Room* room) { room->Give(bytes); }};
    }

    void Give(size_t bytes) {
        std::unique_lock lock(_mutex);
        _taken -= bytes;
        std::vector<std::pair<size_t, std::function<void(Share)>>> next;
        while (!_waiting.empty() && Fits(_waiting.front().first)) {
            _taken += _waiting.front().first;
            next.push_back(std::move(_waiting.front()));
            _waiting.pop_front();
        }
        lock.unlock();
        for (auto& [taken, then] : next)
            then(Make(taken));
    }

    const size_t _size;
    std::mutex _mutex;
    size_t _taken = 0;
    std::deque<std::pair<size_t, std::function<void(Share)>>> _waiting;
};

std::optional<size_t> ReadNumber(std::string_view text) {
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? std::optional(number)
                                                                                     : std::nullopt;
}

/// The first of the ranges that `header` asks for ("bytes=0-99,200-"), as the first byte and the count, or `size` for
/// the first when none of it is there. Empty when the header is not one that a server has to follow. Only the first
/// is served: each of the others could cost the whole answer again.
std::optional<std::pair<size_t, size_t>> FirstRange(std::string_view header, size_t size) {
    constexpr std::string_view UNIT = "bytes=";
    if (!header.starts_with(UNIT))
        return std::nullopt;
    std::string_view range = header.substr(UNIT.size());
    range = range.substr(0, range.find(','));
    while (range.starts_with(' '))
        range.remove_prefix(1);
    while (range.ends_with(' '))
        range.remove_suffix(1);
    const size_t dash = range.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<size_t> first = ReadNumber(range.substr(0, dash));
    const std::optional<size_t> last = ReadNumber(range.substr(dash + 1));
    if (!first) {
        // The last so many bytes.
        if (!last)
            return std::nullopt;
        const size_t count = std::min(*last, size);
        return count ? std::pair(size - count, count) : std::pair(size, size_t{0});
    }
    if (dash + 1 < range.size() && (!last || *last < *first))
        return std::nullopt;
    if (*first >= size)
        return std::pair(size, size_t{0});
    return std::pair(*first, std::min(last.value_or(size - 1), size - 1) - *first + 1);
}

/// The codings that the fields named `field` list, in order, without their parameters: "gzip;q=1, Chunked" gives
/// "gzip" and "Chunked".
std::vector<std::string_view> Codings(const http::fields& head, http::field field) {
    std::vector<std::string_view> codings;
    const auto [begin, end] = head.equal_range(field);
    for (auto line = begin; line != end; ++line) {
        for (std::string_view list = line->value(); !list.empty();) {
            std::string_view coding = list.substr(0, list.find(','));
            list.remove_prefix(std::min(coding.size() + 1, list.size()));
            coding = coding.substr(0, coding.find(';'));
            while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t'))
                coding.remove_prefix(1);
            while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t'))
                coding.remove_suffix(1);
            if (!coding.empty())
                codings.push_back(coding);
        }
    }
    return codings;
}

/// Why a request is refused for the codings of its body, if it is, given whether the parser reads its body as chunks. A
/// transfer coding that does not end in one "chunked", an empty one included, leaves where the body ends unknown; any
/// other coding, of the transfer or of the content, would have to be undone, and nothing is inflated here, so that no
/// small body can grow into a large one.
std::optional<http::status> RefusedCodings(const http::fields& head, bool readAsChunks) {
    if (head.count(http::field::transfer_encoding) > 0) {
        const std::vector<std::string_view> transfer = Codings(head, http::field::transfer_encoding);
        const auto chunked = [](std::string_view coding) { return beast::iequals(coding, "chunked"); };
        if (!readAsChunks || transfer.empty() || !chunked(transfer.back()) ||
            std::ranges::count_if(transfer, chunked) > 1)
            return http::status::bad_request;
        if (transfer.size() > 1)
            return http::status::unsupported_media_type;
    }
    for (const std::string_view coding : Codings(head, http::field::content_encoding))
        if (!beast::iequals(coding, "identity"))
            return http::status::unsupported_media_type;
    return std::nullopt;
}

/// A body kept as a string that grows as its bytes arrive, where the library's own reserves the declared length at
/// once.
struct ArrivingBody {
    using value_type = std::string;

    static uint64_t size(const value_type& body) { return body.size(); }

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>&, value_type& body) : _body(body) {}

        void init(const boost::optional<uint64_t>&, Error& error) { error = {}; }

        template <class Buffers>
        size_t put(const Buffers& buffers, Error& error) {
            error = {};
            const size_t before = _body.size();
            const size_t size = net::buffer_size(buffers);
            _body.resize(before + size);
            return net::buffer_copy(net::buffer(_body.data() + before, size), buffers);
        }

        void finish(Error& error) { error = {}; }

    private:
        value_type& _body;
    };
};

/// Where the last line of the head in `bytes` ends, the one before the empty line that ends the head, if it has come.
size_t HeadEnd(std::string_view bytes, size_t from) {
    for (size_t line = bytes.find('\n', from); line != std::string_view::npos; line = bytes.find('\n', line + 1))
        if (const std::string_view rest = bytes.substr(line + 1); rest.starts_with('\n') || rest.starts_with("\r\n"))
            return line;
    return std::string_view::npos;
}

bool IsMalformed(const Error& error) {
    return error.category() == http::make_error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

} // namespace

struct HttpServer::Network {
    Network(const Certificate& certificate, int port) {
        tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::no_compression);
        // Left to itself, the handshake with common clients settles on a group whose key exchange takes
        // milliseconds, which under many clients at once becomes a queue. These take a tenth of that, and every
        // client of TLS 1.3 has the second.
        if (SSL_CTX_use_certificate(tls.native_handle(), certificate.x509.get()) != 1 ||
            SSL_CTX_use_PrivateKey(tls.native_handle(), certificate.key.get()) != 1 ||
            SSL_CTX_set1_groups_list(tls.native_handle(), "X25519:P-256") != 1)
            throw std::runtime_error("Can't use the certificate");
        const tcp::endpoint loopback(net::ip::address_v4::loopback(), static_cast<uint16_t>(port));
        try {
            acceptor.open(loopback.protocol());
            // Without it, a restarted server could not take its port while the last one's connections linger; a
            // second server on the port is refused all the same.
            acceptor.set_option(net::socket_base::reuse_address(true));
            acceptor.bind(loopback);
            acceptor.listen(net::socket_base::max_listen_connections);
            this->port = acceptor.local_endpoint().port();
        } catch (const boost::system::system_error& error) {
            throw std::runtime_error(
                fmt::format("Can't listen on {}:{}: {}", loopback.address().to_string(), port, error.code().message()));
        }
    }

    void Accept();
    /// Accepts again once there is room, or the system has file handles again.
    void AcceptLater();

    /// Whether `reader`, which has `arrived` bytes of a large body, may read more of it now, which it may while the
    /// bodies in memory leave room. Past that, one of those that have some of their body may read the rest of it, so
    /// that some body always comes whole and gives its room back in the end. When it may not, `then` is called on the
    /// network's thread once it could.
    bool MayRead(const void* reader, size_t arrived, std::function<void()> then) {
        const std::lock_guard lock(bodiesMutex);
        if (!handlingLarge && (bodyBytes < LARGE_BODIES_BUDGET || overdrawing == reader))
            return true;
        if (!handlingLarge && !overdrawing && arrived > 0) {
            overdrawing = reader;
            return true;
        }
        waitingForRoom.push_back(std::move(then));
        return false;
    }
    /// Called as a large body comes whole, or its reader goes.
    void DoneReading(const void* reader) {
        std::unique_lock lock(bodiesMutex);
        if (overdrawing != reader)
            return;
        overdrawing = nullptr;
        lock.unlock();
        LetWaitingGo();
    }
    void BeginLargeCall() {
        const std::lock_guard lock(bodiesMutex);
        handlingLarge = true;
    }
    void EndLargeCall() {
        std::unique_lock lock(bodiesMutex);
        handlingLarge = false;
        lock.unlock();
        LetWaitingGo();
    }
    void CountBody(size_t bytes) {
        const std::lock_guard lock(bodiesMutex);
        bodyBytes += bytes;
    }
    /// From any thread.
    void ForgetBody(size_t bytes) {
        std::unique_lock lock(bodiesMutex);
        bodyBytes -= bytes;
        if (bodyBytes >= LARGE_BODIES_BUDGET)
            return;
        lock.unlock();
        LetWaitingGo();
    }
    void LetWaitingGo() {
        std::unique_lock lock(bodiesMutex);
        auto waiting = std::exchange(waitingForRoom, {});
        lock.unlock();
        for (auto& then : waiting)
            net::post(io, std::move(then));
    }
    size_t Open() {
        const std::lock_guard lock(mutex);
        return connections.size();
    }
    /// Whether clients wait to connect until some close.
    bool Full() { return Open() >= MOST_CONNECTIONS; }
    /// Whether it is full, or was found full a moment ago: while many wait to connect, each connection that closes lets
    /// one more in and the server is full again at once, so that being full now would let slow handshakes go one at a
    /// time. On the network's thread.
    bool Crowded() { return Full() || std::chrono::steady_clock::now() - fullAt < WATCH_EVERY * 2; }
    /// Whether memory should be given back after a call that sent `bytes`.
    bool Trim(size_t bytes, bool large) {
        if (untrimmed.fetch_add(bytes) + bytes < TRIM_AFTER && !large)
            return false;
        untrimmed = 0;
        return true;
    }

    Handler handler;
    int port = 0;
    /// Before the connections, which give back their bodies as they go.
    std::mutex bodiesMutex;
    size_t bodyBytes = 0;
    std::vector<std::function<void()>> waitingForRoom;
    /// The one reading past the budget, if any.
    const void* overdrawing = nullptr;
    /// While a large call is answered, no large body is read beside it.
    bool handlingLarge = false;
    net::io_context io{1};
    ssl::context tls{ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    net::steady_timer retry{io};
    /// When the acceptor last found it full.
    std::chrono::steady_clock::time_point fullAt;
    Workers workers{MOST_THREADS};
    std::mutex mutex;
    std::set<Connection*> connections;
    /// After the connections, whose waiting ones they hold.
    Room middleBodies{MIDDLE_BODIES_BUDGET};
    Room tinyCalls{TINY_CALLS_BUDGET};
    Room smallCalls{SMALL_CALLS_BUDGET};
    /// Room for none beside the one.
    Room largeCalls{0};
    /// What the calls since memory was last given back have sent.
    std::atomic<size_t> untrimmed = 0;
    net::executor_work_guard<net::io_context::executor_type> running = net::make_work_guard(io);
    std::thread thread;
};

/// Everything that a connection does, from its handshake to its close, is on the network's thread but the handler.
class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Network& network) : _network(network), _stream(std::move(socket), network.tls) {
        const std::lock_guard lock(_network.mutex);
        _network.connections.insert(this);
    }
    ~Connection() {
        _network.DoneReading(this);
        const std::lock_guard lock(_network.mutex);
        _network.connections.erase(this);
    }
    Connection(const Connection&) = delete;

    void Start() {
        _watch.expires_after(REQUEST_TIME);
        _watch.async_wait([self = shared_from_this()](const Error& error) {
            if (!error)
                self->Close();
        });
        Tcp().socket().async_wait(tcp::socket::wait_read, [self = shared_from_this()](const Error& error) {
            self->_watch.cancel();
            if (!error)
                self->Handshake();
        });
    }

    /// Ends what it is doing at once.
    void Close() { Tcp().close(); }
    /// Ends it at once and drops what the system still holds to send, which it would otherwise go on sending to a
    /// client that takes it slowly or not at all, long after the server has let it go.
    void GiveUp() {
        Error ignored;
        Tcp().socket().set_option(net::socket_base::linger(true, 0), ignored);
        Close();
    }

private:
    void Handshake() {
        Tcp().expires_after(HANDSHAKE_TIME);
        _handshaking = true;
        WatchHandshake(std::chrono::steady_clock::now());
        _stream.async_handshake(ssl::stream_base::server, [self = shared_from_this()](const Error& error) {
            self->_handshaking = false;
            self->_watch.cancel();
            if (error)
                return;
            self->Tcp().expires_after(REQUEST_TIME);
            self->ReadHead();
        });
    }

    /// Gives up a handshake that has had REQUEST_TIME while the server is crowded.
    void WatchHandshake(std::chrono::steady_clock::time_point since) {
        _watch.expires_after(WATCH_EVERY);
        _watch.async_wait([self = shared_from_this(), since](const Error& error) {
            // A look that was due as the handshake ended is not taken.
            if (error || !self->_handshaking)
                return;
            if (self->_network.Crowded() && std::chrono::steady_clock::now() - since >= REQUEST_TIME)
                return self->Close();
            self->WatchHandshake(since);
        });
    }

    /// What a large body holds of the budget for them, from its first byte to the end of its handler.
    class BodyShare {
    public:
        explicit BodyShare(Network& network) : _network(&network) {}
        BodyShare(BodyShare&& other) noexcept
            : _network(std::exchange(other._network, nullptr)), _bytes(std::exchange(other._bytes, 0)) {}
        BodyShare(const BodyShare&) = delete;
        BodyShare& operator=(BodyShare&&) = delete;
        ~BodyShare() { Release(); }

        /// Counts the body as it has now grown to `size`.
        void Grow(size_t size) {
            if (size > _bytes)
                _network->CountBody(size - std::exchange(_bytes, size));
        }
        void Release() {
            if (_network && _bytes)
                _network->ForgetBody(std::exchange(_bytes, 0));
        }

    private:
        Network* _network;
        size_t _bytes = 0;
    };

    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(_stream); }

    /// Reads until the head is whole, to count its lines before the library takes them apart.
    void ReadHead() {
        const std::string_view arrived(static_cast<const char*>(_buffer.data().data()), _buffer.size());
        const std::string_view head = arrived.substr(0, HEAD_LIMIT);
        const size_t end = HeadEnd(head, _headSearched);
        if (end == std::string_view::npos) {
            if (head.size() == HEAD_LIMIT)
                return Refuse(http::status::request_header_fields_too_large);
            _headSearched = std::max<size_t>(head.size(), 2) - 2;
            _stream.async_read_some(_buffer.prepare(std::min<size_t>(HEAD_LIMIT - head.size(), 16 << 10)),
                                    [self = shared_from_this()](const Error& error, size_t size) {
                                        self->_buffer.commit(size);
                                        if (!error)
                                            self->ReadHead();
                                    });
            return;
        }
        // Each line after the first holds a header.
        if (static_cast<size_t>(std::count(head.begin(), head.begin() + end, '\n')) > MOST_FIELDS)
            return Refuse(http::status::request_header_fields_too_large);
        _parser->header_limit(HEAD_LIMIT);
        _parser->body_limit(MAX_BODY_SIZE);
        http::async_read_header(_stream, _buffer, *_parser,
                                [self = shared_from_this()](const Error& error, size_t) { self->OnHead(error); });
    }

    void OnHead(const Error& error) {
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
            return Refuse(http::status::request_header_fields_too_large);
        // A length past the limit is found with the head.
        if (error == http::error::body_limit)
            return Refuse(http::status::payload_too_large);
        if (error) {
            if (IsMalformed(error))
                Refuse(http::status::bad_request);
            return;
        }

        const auto& head = _parser->get();
        const http::verb method = head.method();
        if (method != http::verb::get && method != http::verb::head && method != http::verb::post)
            return Refuse(http::status::method_not_allowed);
        if (const auto refused = RefusedCodings(head, _parser->chunked()))
            return Refuse(*refused);
        _size = head.target().size() + _parser->content_length().value_or(0);
        _large = _parser->chunked() || _size > LARGE_REQUEST_SIZE;
        Continue();
    }

    /// Tells a client that waits to be asked for its body to send it.
    void Continue() {
        if (_parser->is_done() || !beast::iequals(_parser->get()[http::field::expect], "100-continue"))
            return ReadBody();
        Tcp().expires_after(REQUEST_TIME);
        net::async_write(_stream, net::buffer(CONTINUE), [self = shared_from_this()](const Error& error, size_t) {
            if (!error)
                self->ReadBody();
        });
    }

    void ReadBody() {
        if (_parser->is_done())
            return Whole();
        if (_large)
            return ReadSomeOfBody();
        if (_size > SMALL_REQUEST_SIZE) {
            if (!_bodyRoom) {
                // Room is taken by what is declared, so the wait for it counts against the seconds that the client
                // has for its body: a client that declares a body and sends none gives its room back in time, and
                // those queued behind it that did the same give theirs at once.
                Tcp().expires_after(REQUEST_TIME);
                return _network.middleBodies.Take(_size, [self = shared_from_this()](Room::Share room) {
                    net::post(self->_network.io, [self, room = std::move(room)]() mutable {
                        self->_bodyRoom = std::move(room);
                        self->ReadBody();
                    });
                });
            }
        } else {
            Tcp().expires_after(REQUEST_TIME);
        }
        http::async_read(_stream, _buffer, *_parser, [self = shared_from_this()](const Error& error, size_t) {
            if (!self->Refused(error) && !error)
                self->Whole();
        });
    }

    /// Reads a large body as it comes, while there is room for it. Only the time spent reading counts against the
    /// client; waiting for room does not.
    void ReadSomeOfBody() {
        if (!Tcp().socket().is_open())
            return;
        if (_parser->is_done())
            return Whole();
        if (!_network.MayRead(this, _parser->get().body().size(),
                              [self = shared_from_this()] { self->ReadSomeOfBody(); })) {
            Tcp().expires_never();
            return;
        }
        Tcp().expires_after(_bodyTimeLeft);
        const auto start = std::chrono::steady_clock::now();
        http::async_read_some(
            _stream, _buffer, *_parser, [self = shared_from_this(), start](const Error& error, size_t) {
                self->_bodyTimeLeft -= std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::steady_clock::now() - start);
                self->_bodyShare.Grow(self->_parser->get().body().size());
                if (!self->Refused(error) && !error)
                    self->ReadSomeOfBody();
            });
    }

    /// Whether `error`, from reading the body, has the request refused, which it then is.
    bool Refused(const Error& error) {
        if (error == http::error::body_limit)
            Refuse(http::status::payload_too_large);
        else if (error && IsMalformed(error))
            Refuse(http::status::bad_request);
        else
            return false;
        return true;
    }

    /// Answers a request whose body has come whole in its lane, which waiting for is not the client's delay.
    void Whole() {
        Tcp().expires_never();
        _network.DoneReading(this);
        // Nothing more is read, and the wait may be long.
        _buffer.clear();
        _buffer.shrink_to_fit();
        const auto& head = _parser->get();
        const size_t size = head.target().size() + head.body().size();
        const bool large = size > LARGE_REQUEST_SIZE;
        Room& lane = large ? _network.largeCalls : size <= TINY_REQUEST_SIZE ? _network.tinyCalls : _network.smallCalls;
        lane.Take(size, [self = shared_from_this(), size, large](Room::Share share) {
            net::post(self->_network.io, [self, size, large, share = std::move(share)]() mutable {
                self->Answer(std::move(share), size, large);
            });
        });
    }

    void Answer(Room::Share lane, size_t size, bool large) {
        auto& head = _parser->get();
        Request request{.method = std::string(head.method_string()),
                        .target = std::string(head.target()),
                        .path = Unescape(head.target().substr(0, head.target().find('?')), false),
                        .contentType = std::string(head[http::field::content_type]),
                        .body = std::move(head.body())};
        _headOnly = head.method() == http::verb::head;
        std::string range(head[http::field::range]);
        // An answer may take long to send.
        Forget();
        if (large)
            _network.BeginLargeCall();
        _network.workers.Run([self = shared_from_this(), request = std::move(request), range = std::move(range),
                              lane = std::move(lane), bodyRoom = std::move(_bodyRoom), size, large,
                              share = std::make_shared<BodyShare>(std::move(_bodyShare))]() mutable {
            Reply reply;
            try {
                reply = self->_network.handler(request);
            } catch (const std::exception& error) {
                reply = {.status = static_cast<int>(http::status::internal_server_error),
                         .body = std::make_shared<const std::string>(error.what())};
            }
            request = {};
            share->Release();
            bodyRoom.reset();
            // A call's handler may have taken many times its size; the next ones, on other threads, would take as
            // much again beside it from the system unless this is given back first.
            if (self->_network.Trim(size, large))
                malloc_trim(0);
            if (large)
                self->_network.EndLargeCall();
            lane.reset();
            std::string_view bytes = reply.body ? std::string_view(*reply.body) : std::string_view();
            self->CutToRange(range, reply, bytes);
            net::post(self->_network.io,
                      [self, reply = std::move(reply), bytes]() mutable { self->Write(std::move(reply), bytes); });
        });
    }

    /// Lets go of what was read of the request.
    void Forget() {
        _parser.reset();
        _buffer.clear();
        _buffer.shrink_to_fit();
    }

    /// Leaves of `bytes`, the body of `reply`, what the range asks for.
    void CutToRange(std::string_view header, Reply& reply, std::string_view& bytes) {
        if (reply.status != static_cast<int>(http::status::ok) || header.empty())
            return;
        const auto range = FirstRange(header, bytes.size());
        if (!range)
            return;
        const auto [first, count] = *range;
        if (count == 0) {
            _contentRange = fmt::format("bytes */{}", bytes.size());
            reply = {.status = static_cast<int>(http::status::range_not_satisfiable)};
            bytes = {};
            return;
        }
        _contentRange = fmt::format("bytes {}-{}/{}", first, first + count - 1, bytes.size());
        reply.status = static_cast<int>(http::status::partial_content);
        bytes = bytes.substr(first, count);
        if (reply.stallAfter)
            reply.stallAfter = std::min(*reply.stallAfter, count);
    }

    /// Answers without reading what is left of the request.
    void Refuse(http::status status) {
        _refused = true;
        Forget();
        Reply reply{.status = static_cast<int>(status),
                    .body = std::make_shared<const std::string>(std::string(http::obsolete_reason(status)) + "\n")};
        const std::string_view bytes = *reply.body;
        Write(std::move(reply), bytes);
    }

    /// Sends `bytes`, which `reply` holds.
    void Write(Reply reply, std::string_view bytes) {
        _reply = std::move(reply);
        _bytes = bytes;
        const auto status = static_cast<http::status>(_reply.status);
        _head = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n", _reply.status,
                            std::string_view(http::obsolete_reason(status)), _reply.contentType, _bytes.size());
        if (!_contentRange.empty())
            _head += fmt::format("Content-Range: {}\r\n", _contentRange);
        _head += "Connection: close\r\n\r\n";
        _sentFirst = _headOnly ? 0 : std::min(_reply.stallAfter.value_or(_bytes.size()), _bytes.size());
        Send({net::buffer(std::string_view(_head)), net::buffer(_bytes.substr(0, _sentFirst))}, &Connection::WriteRest);
    }

    void WriteRest() {
        if (_headOnly || _sentFirst == _bytes.size())
            return _refused ? Drain() : Finish();
        _network.workers.Run([self = shared_from_this()] {
            if (self->_reply.holdRest)
                self->_reply.holdRest();
            net::post(self->_network.io, [self] {
                self->Send({net::buffer(self->_bytes.substr(self->_sentFirst))}, &Connection::Finish);
            });
        });
    }

    /// Sends `buffers` in the time that what the client takes of them earns, and at most in the time that their size
    /// would, then calls `then`. What it has taken is told by what its system acknowledges: the server's own writes
    /// end long before, or long after, since the systems at both ends hold buffers that each take more only once much
    /// of them is free.
    void Send(std::array<net::const_buffer, 2> buffers, void (Connection::*then)()) {
        _sending.emplace(buffers);
        // Where the system does not tell, only this holds.
        Tcp().expires_after(ANSWER_TIME + std::chrono::seconds(beast::buffer_bytes(buffers) / SLOWEST_READ));
        _sent = then;
        _sendingSince = _takenAt = std::chrono::steady_clock::now();
        _acknowledgedFirst = _acknowledged = Acknowledged();
        _watching = _acknowledged.has_value();
        if (_watching)
            Watch();
        SendSome();
    }

    void SendSome() {
        if (beast::buffer_bytes(*_sending) == 0) {
            StopWatching();
            return (this->*_sent)();
        }
        _stream.async_write_some(*_sending, [self = shared_from_this()](const Error& error, size_t size) {
            if (error)
                return self->StopWatching();
            self->_sending->consume(size);
            self->SendSome();
        });
    }

    /// Gives up the answer once the client has taken none of it for long, or has taken too little of it for the time
    /// it has had.
    void Watch() {
        _watch.expires_after(WATCH_EVERY);
        _watch.async_wait([self = shared_from_this()](const Error& error) {
            // A look that was due as the answer ended is not taken.
            if (error || !self->_watching)
                return;
            const auto now = std::chrono::steady_clock::now();
            const auto acknowledged = self->Acknowledged();
            if (!acknowledged)
                return;
            const bool full = self->_network.Full();
            if (*acknowledged != *self->_acknowledged) {
                self->_acknowledged = acknowledged;
                self->_takenAt = now;
            } else if (full && now - self->_takenAt >= CROWDED_TIME) {
                return self->GiveUp();
            }
            const auto taken = *acknowledged - *self->_acknowledgedFirst;
            if (now - self->_sendingSince >
                (full ? CROWDED_TIME : ANSWER_TIME) + std::chrono::seconds(taken / SLOWEST_READ))
                return self->GiveUp();
            self->Watch();
        });
    }

    void StopWatching() {
        _watching = false;
        _watch.cancel();
    }

    std::optional<uint64_t> Acknowledged() {
        auto& socket = Tcp().socket();
        return socket.is_open() ? AcknowledgedBytes(socket.native_handle()) : std::nullopt;
    }

    /// Reads and drops what the client still sends for a while, so that closing does not reset the connection before
    /// the client has read why it was refused.
    void Drain() {
        if (!_draining) {
            _draining = true;
            Tcp().expires_after(CLOSING_TIME);
        }
        _stream.async_read_some(net::buffer(_scratch), [self = shared_from_this()](const Error& error, size_t) {
            if (!error)
                self->Drain();
        });
    }

    /// Tells the client that nothing more comes, and waits a little for it to agree.
    void Finish() {
        Tcp().expires_after(CLOSING_TIME);
        _stream.async_shutdown([self = shared_from_this()](const Error&) {});
    }

    Network& _network;
    ssl::stream<beast::tcp_stream> _stream;
    beast::flat_buffer _buffer{HEAD_LIMIT * 2};
    /// How far the end of the head has been looked for.
    size_t _headSearched = 0;
    /// Until the request has been read.
    std::optional<http::request_parser<ArrivingBody>> _parser{std::in_place};
    /// Declared, with the address.
    size_t _size = 0;
    bool _large = false;
    Room::Share _bodyRoom;
    std::chrono::steady_clock::duration _bodyTimeLeft = REQUEST_TIME;
    BodyShare _bodyShare{_network};
    bool _headOnly = false;
    bool _refused = false;
    bool _draining = false;
    std::string _contentRange;
    std::string _head;
    Reply _reply;
    std::string_view _bytes;
    /// Of `_bytes`, sent before the reply's hold.
    size_t _sentFirst = 0;
    std::optional<beast::buffers_suffix<std::array<net::const_buffer, 2>>> _sending;
    net::steady_timer _watch{_network.io};
    bool _watching = false;
    bool _handshaking = false;
    std::chrono::steady_clock::time_point _sendingSince;
    /// By the client's system, when the answer began and when last looked at, and when that last grew.
    std::optional<uint64_t> _acknowledgedFirst;
    std::optional<uint64_t> _acknowledged;
    std::chrono::steady_clock::time_point _takenAt;
    void (Connection::*_sent)() = nullptr;
    std::array<char, 16 << 10> _scratch{};
};

void HttpServer::Network::Accept() {
    acceptor.async_accept(io, [this](const Error& error, tcp::socket socket) {
        if (!acceptor.is_open())
            return;
        if (!error) {
            Error ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            socket.set_option(net::socket_base::send_buffer_size(SEND_BUFFER), ignored);
            std::make_shared<Connection>(std::move(socket), *this)->Start();
        }
        if (Full())
            fullAt = std::chrono::steady_clock::now();
        if (error || Full())
            return AcceptLater();
        Accept();
    });
}

void HttpServer::Network::AcceptLater() {
    retry.expires_after(FULL_RETRY);
    retry.async_wait([this](const Error& error) {
        if (error || !acceptor.is_open())
            return;
        if (Full()) {
            fullAt = std::chrono::steady_clock::now();
            return AcceptLater();
        }
        Accept();
    });
}

HttpServer::HttpServer(const Certificate& certificate, int port)
    : _network(std::make_unique<Network>(certificate, port)) {}

void HttpServer::Serve(Handler handler) {
    _network->handler = std::move(handler);
    _network->Accept();
    _network->thread = std::thread([this] { _network->io.run(); });
}

HttpServer::~HttpServer() {
    Network& network = *_network;
    net::post(network.io, [&network] {
        network.acceptor.close();
        network.retry.cancel();
        const std::lock_guard lock(network.mutex);
        for (Connection* connection : network.connections)
            connection->Close();
        // Those that wait for room for their bodies end, their connections being closed.
        network.LetWaitingGo();
    });
    network.workers.Shutdown();
    // What the handlers leave ends on its own, its connections being closed.
    network.running.reset();
    if (network.thread.joinable())
        network.thread.join();
}

int HttpServer::Port() const {
    return _network->port;
}

} // namespace tallowby::localserver
