// Certificates made for one test run, so that no private key lives in the
// repository: a certificate authority that issues server certificates for a
// host name, and server certificates that sign themselves.
//
//   TestCertificateAuthority authority;
//   FakeBackend backend({.Tls = authority.Issue("localhost")});
//   HttpClient http(clock, {.TrustedCertificates = authority.CertificatePem()});
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <openssl/evp.h>

#include "tests/support/fake_backend/tls_identity.hpp"

namespace cantivale {

class TestCertificateAuthority {
 public:
  // A new key and a self-signed CA certificate.
  TestCertificateAuthority();

  std::string CertificatePem() const { return certificate_pem_; }
  // A server certificate for the DNS name, signed by this authority.
  fake_backend::TlsIdentity Issue(std::string_view dns_name) const;
  // A server certificate for the DNS name that no authority signed.
  static fake_backend::TlsIdentity SelfSigned(std::string_view dns_name);

 private:
  std::shared_ptr<EVP_PKEY> key_;
  std::string certificate_pem_;
};

}  // namespace cantivale
