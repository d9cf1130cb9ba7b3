// The HTTPS client against the fake backend serving certificates made for the
// test: a request goes out only to a server whose certificate a trusted
// authority signed for the very host the address names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>

#include "platform/async/task.hpp"
#include "platform/native/http_client.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/integration/test_certificates.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"

namespace cantivale::platform {
namespace {

struct TlsCase {
  std::string_view Name;
  bool SelfSigned;
  // The DNS name the server's certificate is for.
  std::string_view CertificateName;
  // The host of the address the client asks for.
  std::string_view Host;
  bool Connects;
};

void PrintTo(const TlsCase& c, std::ostream* out) { *out << c.Name; }

const TestCertificateAuthority& Authority() {
  static const TestCertificateAuthority authority;
  return authority;
}

class HttpClientTlsTest : public testing::TestWithParam<TlsCase> {};

TEST_P(HttpClientTlsTest, SendsOnlyToAServerWithATrustedCertificateForItsHost) {
  const TlsCase& c = GetParam();
  fake_backend::FakeBackendOptions options;
  options.Tls =
      c.SelfSigned ? TestCertificateAuthority::SelfSigned(c.CertificateName) : Authority().Issue(c.CertificateName);
  fake_backend::FakeBackend backend(options);
  backend.Start();
  HttpClient http(std::make_shared<ManualClock>(), {.TrustedCertificates = Authority().CertificatePem()});
  HttpRequest request;
  request.Url = "https://" + std::string(c.Host) + ":" + std::to_string(backend.Port()) + "/api/v1/catalog/facets";
  boost::asio::io_context loop;

  if (c.Connects) {
    // The backend's own answer to a request without a device token.
    HttpResponse reply = RunTask(loop, http.SendAsync(request, {}));
    EXPECT_EQ(reply.StatusCode, 401);
    EXPECT_THAT(reply.Body, testing::HasSubstr("device token"));
    EXPECT_EQ(backend.RequestLog().size(), 1u);
  } else {
    try {
      RunTask(loop, http.SendAsync(request, {}));
      ADD_FAILURE() << "the request went through";
    } catch (const HttpRequestException& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("certificate verify failed"));
    }
    EXPECT_TRUE(backend.RequestLog().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Certificates, HttpClientTlsTest,
                         testing::Values(TlsCase{"TrustedForTheHostName", false, "localhost", "localhost", true},
                                         TlsCase{"TrustedForAnotherName", false, "cards.example", "localhost", false},
                                         TlsCase{"TrustedForTheNameButAskedByAddress", false, "localhost",
                                                 "127.0.0.1", false},
                                         TlsCase{"SelfSigned", true, "localhost", "localhost", false}),
                         [](const testing::TestParamInfo<TlsCase>& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace cantivale::platform
