/*
 * Makes keys and X.509 certificates with OpenSSL and hands them out as PEM text. NewCertificate
 * fills in the common fields, the caller adds the extensions for an authority or a server, and
 * Sign comes last because the signature covers everything before it. The authority keeps its
 * certificate as PEM and parses it again for each Issue. OpenSSL failures along the way become
 * exceptions through Check or NewKey.
 */
#include "tests/integration/test_certificates.hpp"

#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace cantivale {
namespace {

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// OpenSSL reports failure as 0 or a negative number. Callers with a pointer result turn it into 1
// or 0 first.
void Check(int result, const char* what) {
  if (result <= 0) throw std::runtime_error(std::string("Could not make a test certificate: ") + what);
}

std::shared_ptr<EVP_PKEY> NewKey() {
  std::shared_ptr<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
  if (!key) throw std::runtime_error("Could not make a test key.");
  return key;
}

// The issuer may be null when the extension's value does not depend on it, as with a DNS name. The
// two key identifiers are worked out from the certificates in the context.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
      X509V3_EXT_conf_nid(nullptr, &context, nid, value), X509_EXTENSION_free);
  // X509_add_ext stores a copy, so the extension is still freed here. The -1 appends it after
  // those already present.
  Check(extension ? X509_add_ext(certificate, extension.get(), -1) : 0, value);
}

// A certificate for subject's key, valid from an hour ago for a day; issuer
// null makes it self-signed. Every certificate gets its own serial number.
Certificate NewCertificate(std::string_view common_name, EVP_PKEY* subject, X509* issuer) {
  static long serial = 1;
  Certificate certificate(X509_new(), X509_free);
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  Check(certificate ? X509_set_version(certificate.get(), 2) : 0, "version");
  Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial++), "serial");
  Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600) ? 1 : 0, "start");
  Check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600) ? 1 : 0, "end");
  Check(X509_set_pubkey(certificate.get(), subject), "key");
  const std::string name(common_name);
  Check(X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0),
        "subject");
  // A self-signed certificate is its own issuer, so its subject must be set before it is copied as
  // the issuer name.
  X509* signer = issuer ? issuer : certificate.get();
  Check(X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer)), "issuer");
  // The hash is taken from the public key, so the key must already be set.
  AddExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
  // This copies the issuer's subject key identifier, and "always" makes it an error if the issuer
  // has none. The authority gets one from the line above when it is made.
  if (issuer) AddExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
  return certificate;
}

void Sign(X509* certificate, EVP_PKEY* key) { Check(X509_sign(certificate, key, EVP_sha256()), "signature"); }

template <class Write>
std::string Pem(Write write) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  Check(bio ? write(bio.get()) : 0, "PEM");
  // The memory BIO tells how many bytes were written, so the string has the right size before the
  // read.
  std::string pem(BIO_ctrl_pending(bio.get()), '\0');
  Check(BIO_read(bio.get(), pem.data(), static_cast<int>(pem.size())), "PEM");
  return pem;
}

std::string PemOf(X509* certificate) {
  return Pem([certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
}

std::string PemOf(EVP_PKEY* key) {
  return Pem([key](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

// A server certificate for the name, signed by the issuer or by itself.
fake_backend::TlsIdentity ServerIdentity(std::string_view dns_name, X509* issuer, EVP_PKEY* issuer_key) {
  auto key = NewKey();
  auto certificate = NewCertificate(dns_name, key.get(), issuer);
  AddExtension(certificate.get(), issuer ? issuer : certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
  // Host names are checked against this extension, so the name has to be here as well as in the
  // common name.
  AddExtension(certificate.get(), nullptr, NID_subject_alt_name, ("DNS:" + std::string(dns_name)).c_str());
  // The issuer and its key must be given together or both left null; without them the server's own
  // key signs.
  Sign(certificate.get(), issuer_key ? issuer_key : key.get());
  return {PemOf(certificate.get()), PemOf(key.get())};
}

Certificate ReadCertificate(const std::string& pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  Certificate certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
  Check(certificate ? 1 : 0, "reading");
  return certificate;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority() : key_(NewKey()) {
  auto certificate = NewCertificate("Cantivale Test Authority", key_.get(), nullptr);
  // Marks the certificate as an authority, without which a client would not accept it as the
  // issuer of others.
  AddExtension(certificate.get(), certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate.get(), certificate.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  Sign(certificate.get(), key_.get());
  certificate_pem_ = PemOf(certificate.get());
}

fake_backend::TlsIdentity TestCertificateAuthority::Issue(std::string_view dns_name) const {
  // The parsed certificate lives until the end of this call, which covers its use as issuer.
  auto authority = ReadCertificate(certificate_pem_);
  return ServerIdentity(dns_name, authority.get(), key_.get());
}

fake_backend::TlsIdentity TestCertificateAuthority::SelfSigned(std::string_view dns_name) {
  return ServerIdentity(dns_name, nullptr, nullptr);
}

}  // namespace cantivale
