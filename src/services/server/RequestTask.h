#pragma once

#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "services/server/BaseRequest.h"
#include "services/server/RequestResult.h"

namespace tallowby::server {

enum class RequestTaskStatus {
    Pending,
    /// By the caller, or by the controller's disposal.
    Cancelled,
    /// The exchange ended; its result may still be an error.
    Success,
    /// The time ran out.
    Error,
};

/// One request on its way from the queue to its result.
class IRequestTask : public Object {
public:
    IRequestTask(IRequest request, int id) : _request(std::move(request)), _id(id) {}

    const IRequest& Request() const { return _request; }
    RequestTaskStatus Status() const { return _status; }
    /// Empty after a timeout.
    const SentRequestInfo& SentInfo() const { return _sentInfo; }
    virtual const RequestOutcome& Outcome() const = 0;

    /// Starts the timeout, which is in seconds.
    void Setup(int timeout, CancellationToken sendCancellationToken);
    /// Always leaves the pending state. `outerToken` is the controller's.
    Task<> SendAsync(std::string url, CancellationToken outerToken);
    /// Ends a task that will never be sent.
    void Cancel() { _status = RequestTaskStatus::Cancelled; }
    void Dispose() { _disposed = true; }

protected:
    /// Keeps the envelope's data as the result, and answers its error block. Throws when the text does not fit.
    virtual ErrorData ReadEnvelope(const std::string& text) = 0;
    virtual void SetError(RequestError error) = 0;

private:
    Task<> ExchangeAsync(std::string url, CancellationToken token);
    void ParseData(const std::string& responseText);
    void Fail(RequestError error);
    void ThrowIfDisposed() const;

    IRequest _request;
    int _id;
    RequestTaskStatus _status = RequestTaskStatus::Pending;
    SentRequestInfo _sentInfo;
    CancellationToken _sendCancellationToken;
    CancellationSource _timeout;
    bool _disposed = false;
};

template <class T>
class RequestTask final : public IRequestTask {
public:
    using IRequestTask::IRequestTask;

    const RequestOutcome& Outcome() const override { return result; }

    RequestResult<T> result;

private:
    ErrorData ReadEnvelope(const std::string& text) override {
        auto envelope = JsonMapper::Parse<ResponseData<T>>(text);
        const ErrorData error = envelope.error;
        result = RequestResult<T>::FromData(std::move(envelope));
        return error;
    }

    void SetError(RequestError error) override { result = RequestResult<T>::FromError(std::move(error)); }
};

} // namespace tallowby::server
