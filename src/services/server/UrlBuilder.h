#pragma once

#include <string>

#include "services/server/AuthData.h"
#include "services/server/BaseRequest.h"

namespace tallowby::server {

/// Makes the signed address of a request; docs/server.md shows the layout.
class UrlBuilder {
public:
    /// `authData` must outlive the builder.
    explicit UrlBuilder(const AuthData& authData) : _authData(authData) {}

    std::string Build(const IRequest& request) const;

private:
    std::string GetMethodString(const std::string& method) const;
    std::string GetArgs(const IRequest& request) const;
    std::string GetSignature(const IRequest& request) const;

    const AuthData& _authData;
};

} // namespace tallowby::server
