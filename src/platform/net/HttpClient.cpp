/*
 * Runs HTTPS exchanges on one libcurl multi handle, moved on a frame at a time. SendAsync builds a
 * Transfer, whose easy handle joins the shared Connections, and advances it once a frame until an
 * outcome is there. Any Advance drives all the transfers and files each outcome in a map, where
 * the transfer it belongs to finds it later. Nothing here locks, so two threads must not use the
 * client at once.
 */
#include "platform/net/HttpClient.h"

#include <array>
#include <map>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/async/Wait.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"

namespace tallowby::platform {
namespace {

constexpr size_t MAX_BODY_SIZE = size_t{512} << 20;
constexpr long MAX_REDIRECTS = 5;
constexpr long FIRST_STATUS_WITHOUT_SUCCESS = 300;

// Fields {a, 1} and {b, 2} give "a=1&b=2". Even an empty name and value leave "=" behind, so the
// next field still gets its "&".
std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", EscapeUrl(name), EscapeUrl(value));
    return body;
}

} // namespace

/// The running transfers. Shared with them, since a task may outlive the client.
class HttpClient::Connections {
public:
    Connections() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }
    Connections(const Connections&) = delete;
    ~Connections() {
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    void Add(CURL* transfer) {
        curl_multi_add_handle(_multi, transfer);
        // An empty entry means still running. It has to exist until Remove, since Advance looks it
        // up with at(), which throws for an unknown handle.
        _outcomes[transfer] = std::nullopt;
    }

    void Remove(CURL* transfer) {
        curl_multi_remove_handle(_multi, transfer);
        _outcomes.erase(transfer);
    }

    /// Moves all transfers on as far as they can go without waiting; answers how the given one ended, if it has.
    std::optional<CURLcode> Advance(CURL* transfer) {
        int count = 0;
        curl_multi_perform(_multi, &count);
        // Curl hands out each message once, whichever transfer is being advanced, so the outcomes
        // of the others must be kept here for them.
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count))
            _outcomes[message->easy_handle] = message->data.result;
        return _outcomes.at(transfer);
    }

    void Wait(std::chrono::milliseconds limit) {
        // With no transfer to watch, curl_multi_poll would sleep for the whole limit.
        if (!_outcomes.empty())
            curl_multi_poll(_multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
    }

private:
    CURLM* _multi = nullptr;
    std::map<CURL*, std::optional<CURLcode>> _outcomes;
};

/// One exchange, aborted by its destruction.
class HttpClient::Transfer {
public:
    Transfer(std::shared_ptr<Connections> connections, const HttpRequest& request,
             const std::filesystem::path& trustedCertificate)
        : _connections(std::move(connections)) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "https");
        // Keeps curl from resolving dots, which would turn "/a/../b" into "/b".
        Set(CURLOPT_PATH_AS_IS, 1L);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1");
        Set(CURLOPT_NOSIGNAL, 1L);
        // Without this, aborting waits for a name look-up that is under way.
        Set(CURLOPT_QUICK_EXIT, 1L);
        // Curl keeps this address, and `this` below, so the object must stay in place until its
        // handle is cleaned up.
        Set(CURLOPT_ERRORBUFFER, _errorText.data());
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        // Curl has to copy the fields, as the encoded string is gone after this statement.
        if (request.form)
            Set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*request.form).c_str());
        if (request.connectOnly)
            Set(CURLOPT_CONNECT_ONLY, 1L);
        Trust(trustedCertificate);
        _connections->Add(_easy);
    }
    Transfer(const Transfer&) = delete;
    // A handle must leave the multi handle before it is cleaned up. The shared pointer keeps that
    // one alive until then.
    ~Transfer() {
        _connections->Remove(_easy);
        curl_easy_cleanup(_easy);
    }

    /// The response, once there is one.
    std::optional<HttpResponse> Advance() {
        const std::optional<CURLcode> outcome = _connections->Advance(_easy);
        return outcome ? std::optional(Classify(*outcome)) : std::nullopt;
    }

    float Progress() const {
        // Curl gives -1 for an unknown length, which counts as no progress; 50 bytes of 200 give
        // 0.25.
        curl_off_t total = 0;
        curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        return total > 0 ? static_cast<float>(_body.size()) / static_cast<float>(total) : 0;
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(_easy, option, value); }

    void Trust(const std::filesystem::path& certificateFile) {
        // The system's folder of authorities is read on demand, while parsing its one big file would stall a frame.
        const char* authorities = nullptr;
        curl_easy_getinfo(_easy, CURLINFO_CAPATH, &authorities);
        if (authorities)
            Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
        if (auto pem = ReadFile(certificateFile)) {
            curl_blob blob{pem->data(), pem->size(), CURL_BLOB_COPY};
            Set(CURLOPT_CAINFO_BLOB, &blob);
        }
    }

    // Curl passes the element size first, which is always 1. The error returned here ends the
    // transfer with CURLE_WRITE_ERROR, which Classify reports as too large an answer.
    static size_t Receive(const char* bytes, size_t, size_t size, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->_body;
        if (body.size() + size > MAX_BODY_SIZE)
            return CURL_WRITEFUNC_ERROR;
        body.append(bytes, size);
        return size;
    }

    HttpResponse Classify(CURLcode outcome) {
        if (outcome == CURLE_WRITE_ERROR)
            return {HttpResult::DataProcessingError, "The answer is too large"};
        if (outcome != CURLE_OK)
            return {HttpResult::ConnectionError, _errorText[0] ? _errorText.data() : curl_easy_strerror(outcome)};
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        // Redirects have been followed by now, so a 304, say, is a failure. With connectOnly no
        // answer came, the status stays 0 and the result is a success.
        if (status >= FIRST_STATUS_WITHOUT_SUCCESS)
            return {HttpResult::ProtocolError, fmt::format("HTTP status {}", status)};
        return {.body = std::move(_body)};
    }

    std::shared_ptr<Connections> _connections;
    CURL* _easy = curl_easy_init();
    std::string _body;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
};

HttpClient::HttpClient() : _connections(std::make_shared<Connections>()) {}

std::string JoinUrl(std::string_view base, std::string_view path) {
    while (base.ends_with('/'))
        base.remove_suffix(1);
    while (path.starts_with('/'))
        path.remove_prefix(1);
    return std::string(base).append("/").append(path);
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    token.ThrowIfCancelled();
    Transfer transfer(_connections, request, trustedCertificate);
    std::optional<HttpResponse> response = transfer.Advance();
    while (!response) {
        if (request.onProgress)
            request.onProgress(transfer.Progress());
        co_await NextFrame(token);
        response = transfer.Advance();
    }

    if (response->IsSuccess() && !request.destination.empty()) {
        // Takes the body out of the response, so that a stored answer comes back with an empty
        // one.
        if (const std::error_code error = WriteFile(request.destination, std::exchange(response->body, {}))) {
            co_return {HttpResult::DataProcessingError,
                       fmt::format("Can't write {}: {}", request.destination.string(), error.message())};
        }
    }
    // The loop ends before reporting the last bytes, and reports 0 throughout when the length is
    // unknown.
    if (response->IsSuccess() && request.onProgress)
        request.onProgress(1);
    co_return *std::move(response);
}

void HttpClient::WaitForNetwork(std::chrono::duration<double> limit) {
    // Rounds up, since 0.4 ms cut down to 0 would not wait at all.
    _connections->Wait(std::chrono::ceil<std::chrono::milliseconds>(limit));
}

} // namespace tallowby::platform
