/*
 * Makes a key and a certificate signed with that same key, and gives the certificate as PEM text.
 * The constructor does all the making and throws if a step fails, so a finished object holds both.
 * The OpenSSL objects sit in unique_ptr, which frees them on failure too.
 */
#include "localserver/Certificate.h"

#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace tallowby::localserver {
namespace {

constexpr long DAY = 24 * 60 * 60;

bool AddExtension(X509* certificate, int kind, const char* value) {
    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, kind, value), X509_EXTENSION_free);
    // OpenSSL adds a copy, so the extension made here is still freed here.
    return extension && X509_add_ext(certificate, extension.get(), -1);
}

} // namespace

Certificate::Certificate() : key(EVP_EC_gen("P-256"), EVP_PKEY_free), x509(X509_new(), X509_free) {
    X509* certificate = x509.get();
    const auto* commonName = reinterpret_cast<const unsigned char*>("Corvetta local server");
    // The chain stops at the first failure, so a null key or certificate is never used. Signing
    // comes last because the signature covers what was set before it. The start lies a day back to
    // allow for a clock that is behind.
    const bool made =
        key && x509 && X509_set_version(certificate, X509_VERSION_3) &&
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) &&
        X509_gmtime_adj(X509_getm_notBefore(certificate), -DAY) &&
        X509_gmtime_adj(X509_getm_notAfter(certificate), 365 * DAY) && X509_set_pubkey(certificate, key.get()) &&
        X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC, commonName, -1, -1, 0) &&
        X509_set_issuer_name(certificate, X509_get_subject_name(certificate)) &&
        AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE") &&
        AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost,DNS:corvetta.localhost") &&
        X509_sign(certificate, key.get(), EVP_sha256());
    if (!made)
        throw std::runtime_error("Can't make a certificate");
}

std::string Certificate::ToPem() const {
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(memory.get(), x509.get());
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    // The text lies inside the BIO and has no closing zero, so it is copied by its size before the
    // BIO is freed.
    return {text, static_cast<size_t>(size)};
}

} // namespace tallowby::localserver
