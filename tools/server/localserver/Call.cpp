/*
 * Turns a raw request into a Call, and refuses it if the signature of its query does not match.
 * The query is split into decoded pairs, which feed both the arguments and the text that is hashed
 * with the key. Only once the hashes agree are the platform id, the locale and the form read. The
 * accessors then look names up in the finished maps.
 */
#include "localserver/Call.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace tallowby::localserver {
namespace {

/// In the order of the text, which the signature depends on.
std::vector<std::pair<std::string, std::string>> SplitPairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        const std::string_view pair = text.substr(0, text.find('&'));
        const std::string_view name = pair.substr(0, pair.find('='));
        // Unescaped after the split, so that "%26" inside a value does not end it. A name without
        // a sign gets an empty value; the min keeps substr from starting past the end, where it
        // would throw.
        pairs.emplace_back(Unescape(name), Unescape(pair.substr(std::min(name.size() + 1, pair.size()))));
        text.remove_prefix(std::min(pair.size() + 1, text.size()));
    }
    return pairs;
}

std::string Md5Hex(std::string_view text) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

const std::string& Require(const Call::Fields& fields, const std::string& name) {
    const auto found = fields.find(name);
    if (found == fields.end())
        throw ApiError(ApiError::BadArgument, fmt::format("'{}' is missing", name));
    return found->second;
}

} // namespace

std::string Unescape(std::string_view text, bool plusIsSpace) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // Unless two hex digits follow, the percent sign stays as it is, as in "%4G" or a trailing
        // "%2".
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            i += 2;
        } else {
            plain += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

Call Call::Read(std::string method, std::string_view query, std::string_view body, std::string_view key) {
    Call call{.method = std::move(method)};
    Fields frame;
    std::vector<std::string> signedArguments;
    for (const auto& [name, value] : SplitPairs(query)) {
        if (name == "format" || name == "origin" || name == "authvars" || name == "sig") {
            frame[name] = value;
        } else {
            // A repeated name keeps its last value here, while the signed text keeps each pair.
            call.arguments[name] = value;
            signedArguments.push_back(name + "=" + value);
        }
    }

    std::array parts{"authvars=" + frame["authvars"], "format=" + frame["format"],
                     fmt::to_string(fmt::join(signedArguments, "&"))};
    // The arguments move as one part and keep their query order inside it. "level=3&coins=5" sorts
    // after authvars and format, but "action=1" would come before both.
    std::ranges::sort(parts);
    const std::string expected = Md5Hex(fmt::format("{}&{}", fmt::join(parts, "&"), key));
    const std::string& given = frame["sig"];
    // A missing signature is empty and fails on its size. The sizes must agree first, because
    // CRYPTO_memcmp reads that many bytes of both; its time does not depend on where they differ.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
        throw ApiError(ApiError::BadSignature, "Wrong signature");

    const auto authvars = nlohmann::json::parse(frame["authvars"]);
    call.platformId = authvars.at("platformId");
    call.locale = authvars.at("locale");
    for (const auto& [name, value] : SplitPairs(body))
        call.form[name] = value;
    return call;
}

const std::string& Call::Argument(const std::string& name) const {
    return Require(arguments, name);
}

const std::string& Call::FormField(const std::string& name) const {
    return Require(form, name);
}

} // namespace tallowby::localserver
