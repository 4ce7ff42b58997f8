#include "services/server/StaticContentUtil.h"

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace tallowby::server {
namespace {

void HandleWebRequestError(const HttpResponse& response) {
    if (response.result == HttpResult::ProtocolError) {
        Log::Error("URL loading has failed due to HTTP error: {}", response.error);
    } else if (response.result == HttpResult::ConnectionError) {
        Log::Error("URL loading has failed due to connection error: {}", response.error);
    } else {
        throw std::runtime_error(response.error);
    }
}

} // namespace

std::optional<std::string> StaticContentUtil::GetFullUrl(const std::string& staticUrl, const std::string& subUrl) {
    if (staticUrl.empty()) {
        Log::Error("invalid static url: {}", staticUrl);
        return std::nullopt;
    }
    if (subUrl.empty()) {
        Log::Error("invalid sub url: {}", subUrl);
        return std::nullopt;
    }
    return JoinUrl(staticUrl, subUrl);
}

Task<DownloadResult> StaticContentUtil::DownloadTextAsync(std::string subUrl, std::filesystem::path destFilePath,
                                                          std::string staticUrl, int timeout, int retryCount,
                                                          CancellationToken token) {
    return DownloadRepeatedJobAsync(subUrl, destFilePath, staticUrl, timeout, retryCount, true, token);
}

Task<DownloadResult> StaticContentUtil::DownloadRepeatedJobAsync(std::string subUrl, std::filesystem::path destFilePath,
                                                                 std::string staticUrl, int timeout, int retryCount,
                                                                 bool needGetText, CancellationToken token) {
    DownloadResult result;
    for (int attempt = 0; attempt < retryCount && !result.success && !token.IsCancelled(); ++attempt) {
        result = co_await DownloadJobAsync(subUrl, destFilePath, staticUrl, timeout, needGetText, token);
    }
    co_return result;
}

Task<DownloadResult> StaticContentUtil::DownloadJobAsync(std::string subUrl, std::filesystem::path destFilePath,
                                                         std::string staticUrl, int timeout, bool needGetText,
                                                         CancellationToken token) {
    const std::optional<std::string> url = GetFullUrl(staticUrl, subUrl);
    if (!url) {
        co_return {};
    }
    auto limit = CancellationSource::Linked({token});
    limit.CancelAfter(timeout * 1000);
    try {
        HttpResponse response =
            co_await HttpClient::Instance().SendAsync({.url = *url, .destination = destFilePath}, limit.Token());
        if (response.IsSuccess()) {
            co_return {true, needGetText ? std::move(response.body) : ""};
        }
        HandleWebRequestError(response);
    } catch (const CancelledError&) {
        Log::Info("URL loading has canceled: {}", *url);
    } catch (const std::exception& error) {
        Log::Error("URL loading has failed: {}", error.what());
    }
    co_return {};
}

} // namespace tallowby::server
