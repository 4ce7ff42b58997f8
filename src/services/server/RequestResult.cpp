#include "services/server/RequestResult.h"

#include <fmt/format.h>

namespace tallowby::server {
namespace {

RequestError ClientError(int requestId, std::string title, std::string message) {
    return {.isInternal = true, .title = std::move(title), .message = std::move(message), .requestId = requestId};
}

} // namespace

std::string RequestError::ToString() const {
    return fmt::format(
        "Request ({}) error:\nIsInternal = {}\nCode = {}\nType = {}\nTitle = {}\nMessage = {}\nStack: {}\n", requestId,
        isInternal ? "True" : "False", code, type == RequestErrorType::Client ? "Client" : "Server", title, message,
        stack);
}

RequestError ErrorFactory::CreateCancelledError(int requestId) {
    return ClientError(requestId, "Request cancelled",
                       "Request was canceled due to timeout or outer cancellation token invocation");
}

RequestError ErrorFactory::CreateParsingError(int requestId, std::string message) {
    return ClientError(requestId, "Parse error", std::move(message));
}

RequestError ErrorFactory::CreateConnectionError(int requestId, std::string message) {
    return ClientError(requestId, "Network error", std::move(message));
}

RequestError ErrorFactory::CreateHttpError(int requestId, std::string message) {
    return ClientError(requestId, "HTTP error", std::move(message));
}

RequestError ErrorFactory::CreateResponseError(int requestId, const ErrorData& error) {
    std::string stack;
    for (const std::string& line : error.stack.value_or(std::vector<std::string>()))
        stack += line + "\n";
    return {false, error.code, RequestErrorType::Server, "Server error", error.message.value_or(""), stack, requestId};
}

} // namespace tallowby::server
