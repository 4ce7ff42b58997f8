#pragma once

#include <deque>
#include <memory>
#include <string>

#include "services/server/AuthData.h"
#include "services/server/RequestTask.h"
#include "services/utils/TaskPool.h"

namespace tallowby::server {

/// The server client: queues requests and sends them one at a time. Nothing is retried.
class RequestController : public Object {
public:
    /// Seconds that a request may take, counted from queueing.
    static constexpr int TIMEOUT = 10;

    RequestController(std::string projectName, std::string serverKey, std::string platformId, std::string platform,
                      std::string initialServerUrl, std::string locale);
    ~RequestController() override { Stop(); }

    /// Every failure, the timeout included, is a result. The task throws only when it is cancelled, by `token` or by
    /// disposal, and when the controller was disposed before.
    template <class T>
    Task<RequestResult<T>> SendAsync(const BaseRequest<T>& request, bool highPriority = false,
                                     CancellationToken token = {}) {
        const auto task = std::make_shared<RequestTask<T>>(request, _requestId++);
        return ResultOf(task, RunAsync(task, highPriority, std::move(token)));
    }

    /// The address of a file below the static content base.
    std::string GetFullStaticUrl(std::string_view partialUrl);

    bool IsProcessing() const { return _tasksPool.IsBusy(); }
    const SentRequestInfo& LastSentRequestInfo() const { return _lastSentRequestInfo; }

    void Dispose();

    AuthData authData;
    /// For every answer that came from the server, be it a success or the server's own error.
    Event<const SentRequestInfo&> onServerResponded;

protected:
    virtual void PerformDispose() {}

private:
    template <class T>
    static Task<RequestResult<T>> ResultOf(std::shared_ptr<RequestTask<T>> task, Task<> run) {
        co_await run;
        co_return std::move(task->result);
    }

    Task<> RunAsync(std::shared_ptr<IRequestTask> task, bool highPriority, CancellationToken token);
    std::optional<Task<>> SendNext();
    void Stop();

    int _requestId = 0;
    SentRequestInfo _lastSentRequestInfo;
    std::deque<std::shared_ptr<IRequestTask>> _tasks;
    utils::TaskPool _tasksPool;
    CancellationSource _lifetime;
};

} // namespace tallowby::server
