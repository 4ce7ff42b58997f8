#pragma once

#include <string>

#include "services/server/ResponseData.h"

namespace tallowby::server {

enum class RequestErrorType { Client, Server };

/// With every member at its default it stands for no error.
struct RequestError {
    /// Raised on the client rather than reported by the server.
    bool isInternal = false;
    int code = 0;
    RequestErrorType type = RequestErrorType::Client;
    std::string title;
    std::string message;
    std::string stack;
    int requestId = 0;

    bool operator==(const RequestError&) const = default;
    std::string ToString() const;
};

struct ErrorFactory {
    static RequestError CreateCancelledError(int requestId);
    static RequestError CreateParsingError(int requestId, std::string message);
    static RequestError CreateConnectionError(int requestId, std::string message);
    static RequestError CreateHttpError(int requestId, std::string message);
    static RequestError CreateResponseError(int requestId, const ErrorData& error);
};

/// What every result has, whatever its data. After a failure only `error` is filled.
struct RequestOutcome {
    SystemData systemData;
    RedirectData redirectData;
    RequestError error;

    bool IsSuccess() const { return error == RequestError{}; }
};

template <class T>
struct RequestResult : RequestOutcome {
    T data{};

    static RequestResult FromData(ResponseData<T> envelope) {
        return {{std::move(envelope.system), std::move(envelope.redirect)}, std::move(envelope.response)};
    }
    static RequestResult FromError(RequestError error) { return {{.error = std::move(error)}}; }
};

struct SentRequestInfo {
    std::string method;
    /// Seconds on the wire.
    float duration = 0;
    /// Empty unless the request succeeded.
    SystemData systemData;
};

} // namespace tallowby::server
