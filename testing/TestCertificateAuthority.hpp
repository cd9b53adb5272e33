#pragma once

// A certificate authority made afresh for a test run, and a certificate it
// signed for 127.0.0.1: what a TLS loopback server presents. Nothing of it is
// stored; a session trusts it only when a test hands it the PEM text.

#include <memory>
#include <string>

struct evp_pkey_st;
struct x509_st;

namespace test_support {

class TestCertificateAuthority {
public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The authority's own certificate, for URLSessionConfiguration::trustedCertificateAuthorities.
    const std::string& certificatePEM() const { return certificatePEM_; }

    // The server's certificate (for 127.0.0.1) and key; owned by this object.
    x509_st* serverCertificate() const;
    evp_pkey_st* serverKey() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string certificatePEM_;
};

}  // namespace test_support
