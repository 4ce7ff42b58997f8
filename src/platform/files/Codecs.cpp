/*
 * Turns byte strings into digests, ciphertext, gzip data and text encodings and back, handing the
 * heavy work to OpenSSL and zlib. The public functions are mostly thin fronts over shared helpers,
 * which size a `std::string` buffer and let the library fill it. Failed set-up throws through
 * `Require`, whereas input that a decoder rejects comes back as an empty optional. No state
 * outlives a call.
 */
#include "platform/files/Codecs.h"

#include <array>
#include <charconv>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/asn1.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#define ZLIB_CONST
#include <zlib.h>

namespace tallowby::platform {
namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
/// Added to zlib's window size, this selects the gzip wrapper.
constexpr int GZIP_WRAPPER = 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int SizeOf(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

void Require(bool succeeded, std::string_view operation) {
    if (!succeeded)
        throw std::runtime_error(fmt::format("{} failed", operation));
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    // The size comes from the digest itself, 16 bytes for MD5 and 32 for SHA-256, and the result
    // is raw bytes, not hex.
    std::string digest(static_cast<size_t>(EVP_MD_get_size(kind)), '\0');
    Require(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr) == 1, EVP_MD_get0_name(kind));
    return digest;
}

// Serves both directions. An empty result means the cipher refused the input: in decryption, a
// length that is no positive multiple of 16, or bad padding.
std::optional<std::string> RunAes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    // OpenSSL takes both as bare pointers without a length, so a shorter string would be read past
    // its end.
    if (key.size() != AES_KEY_SIZE || iv.size() != AES_IV_SIZE)
        throw std::invalid_argument("AES needs a key of 32 bytes and a vector of 16");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    Require(EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypt) == 1, "AES set-up");
    // Padding adds 1 to 16 bytes, so 16 bytes of plain text become 32; the final `resize` drops
    // the room left over.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    if (EVP_CipherUpdate(context.get(), Out(output), &body, In(input), SizeOf(input)) != 1 ||
        EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(body + tail));
    return output;
}

std::string Escape(std::string_view text, std::string_view blank) {
    std::string escaped;
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || c == '-' || c == '.' || c == '_' || c == '~')
            escaped += c;
        else if (c == ' ')
            escaped += blank;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

/// Runs a prepared zlib stream over all of `input`; nothing unless the stream ends properly.
std::optional<std::string> Pump(z_stream& stream, std::string_view input, int (*step)(z_stream*, int), int flush) {
    stream.next_in = In(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 64 * 1024> chunk;
    int status = Z_OK;
    // Each round keeps only the filled part of the chunk. Compressed input that is cut short stops
    // making progress, so zlib reports `Z_BUF_ERROR` and the loop ends without a result.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = step(&stream, flush);
        output.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    return status == Z_STREAM_END ? std::optional(std::move(output)) : std::nullopt;
}

} // namespace

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        unsigned char byte = 0;
        // `from_chars` stops at the first character that is no hex digit, so "4g" falls one short
        // and is refused.
        if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters, plus one for the NUL that
    // `EVP_EncodeBlock` writes: 4 bytes need a buffer of 9 and give 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<size_t>(EVP_EncodeBlock(Out(text), In(bytes), SizeOf(bytes))));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // OpenSSL's decoder accepts padding anywhere and counts it as data.
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // Only the trailing padding may fall outside the alphabet: "TQ==" has its first such character
    // at 2, which is not below 4 - 2, while "T=Q=" has one at 1, below 4 - 1.
    if (text.size() % 4 != 0 || text.find_first_not_of(BASE64_DIGITS) < text.size() - padding)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Out(bytes), In(text), SizeOf(text));
    // The decoder writes 3 bytes per group whatever the padding, so "TQ==" gives 3 and keeps 1.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        unsigned long codePoint = 0;
        const int length = UTF8_getc(In(bytes), SizeOf(bytes), &codePoint);
        if (length <= 0 || codePoint > 0x10FFFF)
            return false;
        bytes.remove_prefix(static_cast<size_t>(length));
    }
    return true;
}

std::string PercentEncode(std::string_view text) {
    return Escape(text, "%20");
}

std::string EscapeUrl(std::string_view text) {
    return Escape(text, "+");
}

uint32_t Crc32(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, In(bytes), bytes.size()));
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t size) {
    std::string derived(size, '\0');
    Require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), SizeOf(password), In(salt), SizeOf(salt), iterations,
                                   SizeOf(derived), Out(derived)) == 1,
            "Key derivation");
    return derived;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    // Encryption pads its input and so has no malformed case; a missing result is a library
    // failure, which `value()` throws.
    return RunAes(plain, key, iv, true).value();
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(cipher, key, iv, false);
}

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    Require(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + GZIP_WRAPPER, MAX_MEM_LEVEL,
                         Z_DEFAULT_STRATEGY) == Z_OK,
            "gzip set-up");
    // Made only after a successful set-up, so that zlib's memory is released on each way out, even
    // when growing the output throws.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> release(&stream, deflateEnd);
    return Pump(stream, bytes, deflate, Z_FINISH).value();
}

std::optional<std::string> Gunzip(std::string_view bytes) {
    z_stream stream{};
    Require(inflateInit2(&stream, MAX_WBITS + GZIP_WRAPPER) == Z_OK, "gzip set-up");
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&stream, inflateEnd);
    return Pump(stream, bytes, inflate, Z_NO_FLUSH);
}

std::string NewGuid() {
    std::string bytes(16, '\0');
    Require(RAND_bytes(Out(bytes), SizeOf(bytes)) == 1, "Reading random bytes");
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text = ToHex(bytes);
    // The positions count the dashes already inserted, so they must stay ascending: the 32 digits
    // are cut after 8, 12, 16 and 20.
    for (const size_t dash : {8, 13, 18, 23})
        text.insert(dash, 1, '-');
    return text;
}

} // namespace tallowby::platform
