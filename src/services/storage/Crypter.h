#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tallowby::storage {

class ICrypter {
public:
    virtual ~ICrypter() = default;

    virtual std::string Encrypt(std::string_view text) const = 0;
    /// Throws std::runtime_error when the text does not decipher.
    virtual std::string Decrypt(std::string_view text) const = 0;
};

/// A value can be read back only under the configuration that wrote it.
struct AesConfig {
    std::string password;
    std::string salt; ///< Raw bytes.
    int iterations = 0;
};

struct SecurityFactory {
    /// AES-256-CBC as Base64 text. Key and vector both come from the configuration, so equal texts encipher alike.
    static std::unique_ptr<ICrypter> CreateAes(AesConfig config);
};

} // namespace tallowby::storage
