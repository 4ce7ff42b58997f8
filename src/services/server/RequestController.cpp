#include "services/server/RequestController.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/async/Wait.h"
#include "platform/net/HttpClient.h"
#include "services/configuration/ConfigurationData.h"
#include "services/server/UrlBuilder.h"

namespace tallowby::server {
namespace {

constexpr size_t REQUESTS_IN_FLIGHT = 1;
constexpr int FRAMES_BETWEEN_LOOKS = 5;

} // namespace

RequestController::RequestController(std::string projectName, std::string serverKey, std::string platformId,
                                     std::string platform, std::string initialServerUrl, std::string locale)
    : authData{.project = std::move(projectName),
               .serverKey = std::move(serverKey),
               .platform = std::move(platform),
               .platformId = std::move(platformId),
               .apiUrl = std::move(initialServerUrl),
               .locale = std::move(locale)},
      _tasksPool(REQUESTS_IN_FLIGHT, FRAMES_BETWEEN_LOOKS, [this] { return SendNext(); }) {}

std::string RequestController::GetFullStaticUrl(std::string_view partialUrl) {
    std::string& base = authData.staticUrl;
    if (base.empty()) {
        const std::string& host = configuration::ConfigurationData::Instance().server.staticHost;
        base = fmt::format("https://{}/{}", host, authData.project);
    }
    return (base.starts_with("https") ? "" : "https://") + JoinUrl(base, partialUrl);
}

void RequestController::Dispose() {
    if (_lifetime.IsCancelled())
        return;
    Stop();
    onServerResponded.Clear();
    PerformDispose();
}

Task<> RequestController::RunAsync(std::shared_ptr<IRequestTask> task, bool highPriority, CancellationToken token) {
    if (_lifetime.IsCancelled())
        throw std::logic_error("RequestController was disposed");
    task->Setup(TIMEOUT, token);
    _tasks.insert(highPriority ? _tasks.begin() : _tasks.end(), task);

    const Ref<RequestController> self(this);
    co_await WaitWhile([task] { return task->Status() == RequestTaskStatus::Pending; });
    task->Dispose();
    if (self)
        _lastSentRequestInfo = task->SentInfo();
    if (!self || task->Status() == RequestTaskStatus::Cancelled)
        throw CancelledError();
    if (!task->Outcome().error.isInternal)
        onServerResponded.Invoke(task->SentInfo());
}

std::optional<Task<>> RequestController::SendNext() {
    if (_tasks.empty())
        return std::nullopt;
    const std::shared_ptr<IRequestTask> task = _tasks.front();
    _tasks.pop_front();
    return task->SendAsync(UrlBuilder(authData).Build(task->Request()), _lifetime.Token());
}

void RequestController::Stop() {
    _lifetime.Cancel();
    _tasksPool.Stop();
    for (const auto& task : std::exchange(_tasks, {}))
        task->Cancel();
}

} // namespace tallowby::server
