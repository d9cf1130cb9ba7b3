// What a server shows to be trusted over TLS: its certificate chain and the
// private key of the first certificate, both in PEM form.
#pragma once

#include <string>

namespace cantivale::fake_backend {

struct TlsIdentity {
  std::string CertificateChainPem;
  std::string PrivateKeyPem;
};

}  // namespace cantivale::fake_backend
