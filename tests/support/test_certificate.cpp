/*
 * Generates a P-256 key, builds a certificate around it, signs it with that same key and writes
 * both as PEM files. The deleters release the OpenSSL objects on every return path, and a failed
 * step that is checked makes the result false.
 */
#include "tests/support/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace test {

namespace {
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
}  // namespace

bool MakeSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath) {
    const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    const std::unique_ptr<X509, CertificateFree> cert(X509_new());
    if (!key || !cert) return false;
    X509* x = cert.get();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from a minute ago, which tolerates a slightly slow clock, until an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer equals the subject, as a self-signed certificate needs.
    X509_set_issuer_name(x, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x, x, nullptr, nullptr, 0);
    // Clients that connect by IP address match it against the alternative name; CA:TRUE lets the
    // certificate act as its own trust root.
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (!extension) return false;
        X509_add_ext(x, extension, -1);
        // X509_add_ext stores a copy, so the extension is still owned here.
        X509_EXTENSION_free(extension);
    }
    // The signature covers all the fields above, so it has to come after them.
    if (X509_sign(x, key.get(), EVP_sha256()) == 0) return false;
    FILE* certificateFile = std::fopen(certificatePath.c_str(), "w");
    FILE* keyFile = std::fopen(keyPath.c_str(), "w");
    // Nothing is written unless both files opened. The null cipher leaves the key unencrypted, so
    // a server can load it without a passphrase.
    const bool written = certificateFile && keyFile && PEM_write_X509(certificateFile, x) == 1 &&
                         PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certificateFile) std::fclose(certificateFile);
    if (keyFile) std::fclose(keyFile);
    return written;
}

}  // namespace test
