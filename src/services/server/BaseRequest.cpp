#include "services/server/BaseRequest.h"

#include <algorithm>
#include <stdexcept>

namespace tallowby::server {

void IRequest::AddArgument(std::string key, std::string value) {
    if (std::ranges::any_of(_args, [&](const auto& argument) { return argument.first == key; }))
        throw std::invalid_argument("Duplicate request argument '" + key + "'");
    _args.emplace_back(std::move(key), std::move(value));
}

LogRequest::LogRequest(std::string index, std::string type, std::string doc) : BaseRequest("log", RequestType::Post) {
    AddArgument("index", std::move(index));
    AddArgument("type", std::move(type));
    AddFormData("doc", std::move(doc));
}

} // namespace tallowby::server
