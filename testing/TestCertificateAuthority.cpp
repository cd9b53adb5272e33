/*
 * Builds a two-certificate chain in memory with OpenSSL: a self-signed authority and a server
 * certificate signed with the authority's key. Impl makes the keys and bare certificates, then the
 * constructor adds issuers and extensions, signs, and exports the authority as PEM. The authority
 * has to be finished first, because the server certificate takes its issuer name and key
 * identifier from it.
 */
#include "testing/TestCertificateAuthority.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace test_support {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TestCertificateAuthority: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "no key");
    return key;
}

// The context tells OpenSSL where to look up computed values: "hash" is taken from the
// certificate's public key, "keyid" from the issuer's subject key identifier. For a self-signed
// certificate both arguments are the same.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "bad extension");
    check(X509_add_ext(certificate, extension, -1) == 1, "extension not added");
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// Valid from an hour ago for a day, under `commonName`.
Certificate newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    Certificate certificate(X509_new());
    check(certificate != nullptr, "no certificate");
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Offsets are seconds from now. Starting an hour back tolerates a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    // This points into the certificate, so adding the entry changes the subject directly and the
    // name must not be freed. The issuer is left for the caller to set.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

}  // namespace

// Members are initialised in declaration order, so each key must stand before the certificate that
// uses it. The serials differ because both certificates have the same issuer.
struct TestCertificateAuthority::Impl {
    Key authorityKey = newKey();
    Certificate authority = newCertificate(authorityKey.get(), "Scribora loopback test authority", 1);
    Key serverKey = newKey();
    Certificate server = newCertificate(serverKey.get(), "127.0.0.1", 2);
};

TestCertificateAuthority::TestCertificateAuthority() : impl_(std::make_unique<Impl>()) {
    X509* authority = impl_->authority.get();
    X509_set_issuer_name(authority, X509_get_subject_name(authority));
    addExtension(authority, authority, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(authority, authority, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(authority, authority, NID_subject_key_identifier, "hash");
    // Signing comes last, as the signature covers the issuer and extensions; a later change would
    // invalidate it. X509_sign returns the signature's size, or 0 on failure.
    check(X509_sign(authority, impl_->authorityKey.get(), EVP_sha256()) > 0, "authority not signed");

    X509* server = impl_->server.get();
    X509_set_issuer_name(server, X509_get_subject_name(authority));
    addExtension(server, authority, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server, authority, NID_key_usage, "critical,digitalSignature");
    addExtension(server, authority, NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against these names, so both the address and
    // localhost are listed.
    addExtension(server, authority, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(server, authority, NID_authority_key_identifier, "keyid");
    check(X509_sign(server, impl_->authorityKey.get(), EVP_sha256()) > 0, "server not signed");

    BIO* out = BIO_new(BIO_s_mem());
    check(out && PEM_write_bio_X509(out, authority) == 1, "no PEM");
    char* text = nullptr;
    const long length = BIO_get_mem_data(out, &text);
    // The text lies in the BIO's own buffer without a terminating zero, so it is copied by length
    // before the BIO is freed.
    certificatePEM_.assign(text, static_cast<std::size_t>(length));
    BIO_free(out);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

// Borrowed pointers: they end with this object, and the caller must not free them.
X509* TestCertificateAuthority::serverCertificate() const { return impl_->server.get(); }
EVP_PKEY* TestCertificateAuthority::serverKey() const { return impl_->serverKey.get(); }

}  // namespace test_support
