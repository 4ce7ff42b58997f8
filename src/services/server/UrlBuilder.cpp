#include "services/server/UrlBuilder.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/files/Codecs.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::server {
namespace {

constexpr std::string_view FORMAT = R"(format={"serialize":"json"})";

/// The server reads "%22" in the authentication variables as a double quote.
std::string WithQuotes(std::string text) {
    constexpr std::string_view ESCAPED_QUOTE = "%22";
    for (size_t at = 0; (at = text.find(ESCAPED_QUOTE, at)) != std::string::npos;)
        text.replace(at, ESCAPED_QUOTE.size(), "\"");
    return text;
}

std::string GetAuthvars(std::string_view platformId, std::string_view locale) {
    return fmt::format(R"(authvars={{"platformId":"{}","locale":"{}"}})", platformId, locale);
}

std::string GetSigArgsString(const IRequest& request) {
    std::string text;
    for (const auto& [key, value] : request.Args())
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", key, value);
    return text;
}

} // namespace

std::string UrlBuilder::Build(const IRequest& request) const {
    const std::string authvars =
        GetAuthvars(PercentEncode(WithQuotes(_authData.platformId)), PercentEncode(WithQuotes(_authData.locale)));
    return fmt::format("https://{}{}{}&{}&sig={}", GetMethodString(request.Method()), FORMAT, GetArgs(request),
                       authvars, GetSignature(request));
}

std::string UrlBuilder::GetMethodString(const std::string& method) const {
    const std::string application = _authData.project + "-" + _authData.platform;
    if (_authData.apiUrl.empty()) {
        const std::string& domain = configuration::ConfigurationData::Instance().server.defaultApiDomain;
        return fmt::format("{}.{}/{}/{}/?", _authData.project, domain, application, method);
    }
    if (_authData.pid.empty())
        return fmt::format("{}/{}/{}?", _authData.apiUrl, application, method);
    return fmt::format("{}/{}/{}/{}?", _authData.apiUrl, application, PercentEncode(_authData.pid), method);
}

std::string UrlBuilder::GetArgs(const IRequest& request) const {
    std::string text;
    for (const auto& [key, value] : request.Args())
        text += fmt::format("&{}={}", key, EscapeUrl(value));
    return text + "&origin=" + _authData.origin;
}

std::string UrlBuilder::GetSignature(const IRequest& request) const {
    std::array parts{WithQuotes(GetAuthvars(_authData.platformId, _authData.locale)), std::string(FORMAT),
                     GetSigArgsString(request)};
    std::ranges::sort(parts);
    return ToHex(Md5(fmt::format("{}&{}", fmt::join(parts, "&"), _authData.serverKey)));
}

} // namespace tallowby::server
