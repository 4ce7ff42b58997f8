#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tallowby::server {

enum class RequestType { Get, Post };

/// One call of a server method. It is a plain value: the controller queues a copy.
class IRequest {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    const std::string& Method() const { return _method; }
    RequestType Type() const { return _type; }
    /// The signed query arguments, in the order of adding.
    const Pairs& Args() const { return _args; }
    /// The body of a POST; not signed.
    const Pairs& FormData() const { return _formData; }

protected:
    IRequest(std::string method, RequestType type) : _method(std::move(method)), _type(type) {}

    /// Throws for a key that was added before.
    void AddArgument(std::string key, std::string value);
    void AddFormData(std::string key, std::string value) { _formData.emplace_back(std::move(key), std::move(value)); }

private:
    std::string _method;
    RequestType _type;
    Pairs _args;
    Pairs _formData;
};

/// A request whose answer is read into `T`: an empty type, or a record with `void Map(JsonMapper&)`.
/// A derived request adds its arguments in its constructor.
template <class T>
class BaseRequest : public IRequest {
protected:
    using IRequest::IRequest;
};

struct EmptyResponse {};

class PingRequest : public BaseRequest<EmptyResponse> {
public:
    PingRequest() : BaseRequest("ping", RequestType::Get) {}
};

/// Files an error document.
class LogRequest : public BaseRequest<EmptyResponse> {
public:
    LogRequest(std::string index, std::string type, std::string doc);
};

} // namespace tallowby::server
