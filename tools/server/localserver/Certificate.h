#pragma once

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace tallowby::localserver {

/// A fresh self-signed certificate that is good for the loopback address only. Its key never leaves memory.
class Certificate {
public:
    Certificate();

    /// The public half, for the game to trust.
    std::string ToPem() const;

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
    std::unique_ptr<X509, decltype(&X509_free)> x509;
};

} // namespace tallowby::localserver
