#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallowby::localserver {

/// Ends a call with an "error" block in its envelope.
struct ApiError : std::runtime_error {
    enum Code { BadSignature = 1, UnknownMethod, BadArgument, UnknownPlayer, Internal };

    ApiError(Code code, const std::string& message) : std::runtime_error(message), code(code) {}

    Code code;
};

/// Undoes the escapes of an address ("%2F" for "/"), and in a query or a form those of a space ("+").
std::string Unescape(std::string_view text, bool plusIsSpace = true);

/// One request to a server method, decoded.
struct Call {
    using Fields = std::map<std::string, std::string>;

    std::string method;
    std::string platformId;
    std::string locale;
    Fields arguments;
    Fields form;

    /// Decodes a query and a form body. Throws `ApiError` unless the query was signed with `key`.
    static Call Read(std::string method, std::string_view query, std::string_view body, std::string_view key);

    /// Both throw `ApiError` when the request lacks the value.
    const std::string& Argument(const std::string& name) const;
    const std::string& FormField(const std::string& name) const;
};

} // namespace tallowby::localserver
