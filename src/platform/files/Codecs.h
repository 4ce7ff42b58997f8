/// Digests, ciphers and encodings. Byte strings travel as `std::string`; decoders answer nothing for bad input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// Two lower-case digits per byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

/// The standard alphabet, with "=" padding.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

bool IsValidUtf8(std::string_view bytes);

/// Percent-encodes everything but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
/// `PercentEncode` as queries and forms use it: a blank becomes "+".
std::string EscapeUrl(std::string_view text);

uint32_t Crc32(std::string_view bytes);
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
/// `size` bytes derived by PBKDF2 (RFC 2898) with HMAC-SHA1.
std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t size);

constexpr size_t AES_KEY_SIZE = 32;
constexpr size_t AES_IV_SIZE = 16;

/// AES-256 in CBC mode with PKCS #7 padding. Both throw on a key or vector of the wrong size.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

std::string Gzip(std::string_view bytes);
std::optional<std::string> Gunzip(std::string_view bytes);

/// A random GUID in the lower-case 8-4-4-4-12 form.
std::string NewGuid();

} // namespace tallowby::platform
