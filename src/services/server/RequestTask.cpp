#include "services/server/RequestTask.h"

#include <stdexcept>

#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/net/HttpClient.h"
#include "services/logging/Debug.h"

namespace tallowby::server {

void IRequestTask::Setup(int timeout, CancellationToken sendCancellationToken) {
    ThrowIfDisposed();
    _sendCancellationToken = std::move(sendCancellationToken);
    _timeout.CancelAfter(timeout * 1000);
}

Task<> IRequestTask::SendAsync(std::string url, CancellationToken outerToken) {
    ThrowIfDisposed();
    const double start = Time::Real();
    const auto linked = CancellationSource::Linked({outerToken, _timeout.Token(), _sendCancellationToken});
    try {
        co_await ExchangeAsync(url, linked.Token());
        _status = RequestTaskStatus::Success;
    } catch (const CancelledError&) {
        SetError(ErrorFactory::CreateCancelledError(_id));
        if (_timeout.IsCancelled()) {
            _status = RequestTaskStatus::Error;
            co_return;
        }
        if (!outerToken.IsCancelled())
            Debug::LogError(Outcome().error.ToString());
        _status = RequestTaskStatus::Cancelled;
    } catch (const std::exception& error) {
        Fail(ErrorFactory::CreateConnectionError(_id, error.what()));
        _status = RequestTaskStatus::Success;
    }
    _sentInfo = {_request.Method(), static_cast<float>(Time::Real() - start), Outcome().systemData};
}

Task<> IRequestTask::ExchangeAsync(std::string url, CancellationToken token) {
    HttpRequest request{url};
    if (_request.Type() == RequestType::Post)
        request.form = _request.FormData();
    const HttpResponse response = co_await HttpClient::Instance().SendAsync(std::move(request), token);
    if (response.IsSuccess())
        ParseData(response.body);
    else if (response.result == HttpResult::ProtocolError)
        Fail(ErrorFactory::CreateHttpError(_id, response.error));
    else
        Fail(ErrorFactory::CreateConnectionError(_id, response.error));
}

void IRequestTask::ParseData(const std::string& responseText) {
    try {
        if (const ErrorData error = ReadEnvelope(responseText); error != ErrorData{})
            Fail(ErrorFactory::CreateResponseError(_id, error));
    } catch (const std::exception& error) {
        Fail(ErrorFactory::CreateParsingError(_id, error.what()));
    }
}

void IRequestTask::Fail(RequestError error) {
    Debug::LogError(error.ToString());
    SetError(std::move(error));
}

void IRequestTask::ThrowIfDisposed() const {
    if (_disposed)
        throw std::logic_error("RequestTask was disposed");
}

} // namespace tallowby::server
