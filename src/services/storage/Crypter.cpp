#include "services/storage/Crypter.h"

#include <stdexcept>

#include "platform/core/Namespace.h"
#include "platform/files/Codecs.h"

namespace tallowby::storage {
namespace {

class Aes final : public ICrypter {
public:
    explicit Aes(const AesConfig& config) {
        const std::string derived =
            Pbkdf2Sha1(Sha256(config.password), config.salt, config.iterations, AES_KEY_SIZE + AES_IV_SIZE);
        _key = derived.substr(0, AES_KEY_SIZE);
        _iv = derived.substr(AES_KEY_SIZE);
    }

    std::string Encrypt(std::string_view text) const override { return ToBase64(AesEncrypt(text, _key, _iv)); }

    std::string Decrypt(std::string_view text) const override {
        const auto cipher = FromBase64(text);
        const auto plain = cipher ? AesDecrypt(*cipher, _key, _iv) : std::nullopt;
        if (!plain || !IsValidUtf8(*plain))
            throw std::runtime_error("the text does not decipher");
        return *plain;
    }

private:
    std::string _key;
    std::string _iv;
};

} // namespace

std::unique_ptr<ICrypter> SecurityFactory::CreateAes(AesConfig config) {
    return std::make_unique<Aes>(config);
}

} // namespace tallowby::storage
