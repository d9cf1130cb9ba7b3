/*
 * Runs the API client against a fake backend to check how it gets, reuses and replaces the device
 * token behind its catalogue requests. A request without a usable token first triggers an exchange
 * at DeviceTokenPath, whose reply may also bring a device credential that goes to secure storage
 * and into later exchanges. Within a test the request log and the stored credential carry over
 * from call to call, so counts add up until ClearRequestLog, and UseServerUrl stands for a
 * restart. CannedReplyServer takes the backend's place for token replies that lack a part.
 */
#include <thread>
#include <tuple>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/json/parse.hpp>

#include "tests/integration/api_client_fixture.hpp"

namespace cantivale::app {
namespace {

using namespace std::chrono_literals;

platform::Task<std::tuple<core::CatalogFacets, int>> FacetsAndCountTogetherAsync(ApiClient& client) {
  using namespace boost::asio::experimental::awaitable_operators;
  // Named arguments: GCC 12 destroys braced temporaries inside a co_await twice.
  platform::CancellationToken no_cancellation;
  core::SongQuery all_songs;
  // Operator && starts both requests before either has a token and resumes when both are done,
  // with their results in one tuple. The two locals live in this coroutine's frame until then, so
  // references to them stay valid.
  co_return co_await (client.GetFacetsAsync(no_cancellation) && client.CountSongsAsync(all_songs, no_cancellation));
}

TEST_F(ApiClientTest, TwoFirstRequestsTogetherShareOneDeviceToken) {
  auto [facets, count] = Run(FacetsAndCountTogetherAsync(*client_));

  EXPECT_GT(facets.TotalSongs, 0);
  EXPECT_EQ(count, facets.TotalSongs);
  // Neither call finds a token at its start, so two independent exchanges would give 2 here.
  EXPECT_EQ(TokenRequests(), 1u);
  for (const auto& request : backend_.RequestLog()) {
    // The exchange is what obtains the token, so it goes out without an Authorization header,
    // while the catalogue requests must carry one.
    if (request.Target.starts_with(ApiClient::DeviceTokenPath)) {
      EXPECT_EQ(request.Header("Authorization"), std::nullopt);
    } else {
      EXPECT_EQ(request.Header("Authorization"), "Bearer") << request.Target;
    }
  }
}

TEST_F(ApiClientTest, TokenIsReusedWithMoreThanTwoMinutesLeftAndRefreshedAtTwoMinutes) {
  // The backend's tokens live one hour from the moment it issues them.
  using std::chrono::ceil;
  using std::chrono::floor;
  using std::chrono::milliseconds;
  const auto start = clock_->UtcNow();
  // The manual clock stands still at start while real time passes, so the moment of issue is known
  // only to lie between this reading and the one after the call.
  const auto before = Clock::now();
  Run(client_->GetFacetsAsync({}));
  const auto after = Clock::now();
  ASSERT_EQ(TokenRequests(), 1u);

  // The token expires between before + 1h and after + 1h.
  const milliseconds reuse_at = floor<milliseconds>(before - start) + 1h - 2min - 1ms;
  clock_->Advance(reuse_at);
  Run(client_->GetFacetsAsync({}));
  EXPECT_EQ(TokenRequests(), 1u) << "more than two minutes left: reused";

  // Advance adds to the earlier step, so reuse_at is subtracted again. If after is 20.2ms past
  // start, the clock ends at 58min + 21ms, and a token that expires by 1h + 20.2ms has at most
  // 2min - 0.8ms left.
  clock_->Advance(ceil<milliseconds>(after - start) + 1h - 2min - reuse_at);
  Run(client_->GetFacetsAsync({}));
  EXPECT_EQ(TokenRequests(), 2u) << "two minutes or less left: refreshed";
}

TEST_F(ApiClientTest, ExchangeIdentifiesTheInstallationAndKeepsTheIssuedCredential) {
  // Set before the first request, because the version travels in the token exchange that this
  // request starts.
  app_info_->Version = "3.4.5";
  Run(client_->GetFacetsAsync({}));

  auto first = boost::json::parse(Requests(ApiClient::DeviceTokenPath).at(0).Body).as_object();
  EXPECT_EQ(first["installationId"], settings_->InstallationId().c_str());
  EXPECT_EQ(first["platform"], "ios");
  EXPECT_EQ(first["appVersion"], "3.4.5");
  EXPECT_EQ(first["clientKey"], "<redacted>") << "the backend accepted the configured key";
  // Holds for a field sent as null and for one left out, since operator[] on a Boost.JSON object
  // adds a null for a missing key.
  EXPECT_TRUE(first["deviceCredential"].is_null());
  auto issued = secure_->Get(AppSettings::DeviceCredentialKeyName);
  ASSERT_TRUE(issued);
  // The device id is the part of the credential before its first dot: "dev.secret" would give
  // "dev".
  EXPECT_EQ(settings_->DeviceId(), issued->substr(0, issued->find('.')));

  UseServerUrl(backend_.BaseAddress());  // a new process: no cached token
  Run(client_->GetFacetsAsync({}));
  EXPECT_EQ(TokenRequests(), 2u);
  auto second = boost::json::parse(Requests(ApiClient::DeviceTokenPath).at(1).Body).as_object();
  EXPECT_EQ(second["deviceCredential"], "<redacted>");
  EXPECT_EQ(secure_->Get(AppSettings::DeviceCredentialKeyName), issued) << "a reply without credential keeps it";
}

TEST_F(ApiClientTest, CredentialTheBackendDoesNotKnowIsReplaced) {
  // Stored before the first request, so the exchange starts from it. The call must still succeed
  // and leave a different credential behind.
  secure_->Set(AppSettings::DeviceCredentialKeyName, "stale.credential");
  Run(client_->GetFacetsAsync({}));

  auto stored = secure_->Get(AppSettings::DeviceCredentialKeyName);
  ASSERT_TRUE(stored);
  EXPECT_NE(*stored, "stale.credential");
}

// Lost preferences give a new installation id, while secure storage keeps the
// credential issued to the old one; the backend refuses that pair for good.
TEST_F(ApiClientTest, CredentialOfALostInstallationIdIsReplacedByAFreshRegistration) {
  Run(client_->GetFacetsAsync({}));
  auto old_credential = secure_->Get(AppSettings::DeviceCredentialKeyName);
  ASSERT_TRUE(old_credential);

  preferences_ = std::make_shared<platform::FakePreferences>();
  UseServerUrl(backend_.BaseAddress());
  // The log also holds the first registration; clearing it makes the count below cover the new
  // start alone.
  backend_.ClearRequestLog();
  auto facets = Run(client_->GetFacetsAsync({}));
  EXPECT_GT(facets.TotalSongs, 0);
  auto renewed = secure_->Get(AppSettings::DeviceCredentialKeyName);
  ASSERT_TRUE(renewed);
  EXPECT_NE(renewed, old_credential);
  EXPECT_EQ(TokenRequests(), 2u) << "the refused exchange, then one without the credential";

  UseServerUrl(backend_.BaseAddress());  // the next start uses the new pair at once
  backend_.ClearRequestLog();
  Run(client_->GetFacetsAsync({}));
  // A refused pair would have cost a second exchange, as in the count of 2 above.
  EXPECT_EQ(TokenRequests(), 1u);
  EXPECT_EQ(secure_->Get(AppSettings::DeviceCredentialKeyName), renewed);
}

TEST_F(ApiClientTest, CredentialIsKeptWhenTheFreshRegistrationIsRefusedToo) {
  secure_->Set(AppSettings::DeviceCredentialKeyName, "dev.secret");
  // The fault answers both exchanges, the one with the credential and the one without, so no
  // replacement is issued. The stored credential may be given up only once a new one has arrived.
  backend_.SetFault(std::string(ApiClient::DeviceTokenPath), StatusFault(403));

  auto error = CatchApiException([&] { Run(client_->GetFacetsAsync({})); });
  EXPECT_EQ(std::string_view(error.what()), ApiException::DeviceRefusedMessage);
  EXPECT_EQ(TokenRequests(), 2u);
  EXPECT_EQ(secure_->Get(AppSettings::DeviceCredentialKeyName), "dev.secret");
}

TEST_F(ApiClientTest, RejectedTokenIsReplacedOnceAndTheRequestSentAgain) {
  Run(client_->GetFacetsAsync({}));
  backend_.ExpireAllTokens();

  Run(client_->GetFacetsAsync({}));
  EXPECT_EQ(TokenRequests(), 2u);
  // One for the first call, one refused with the expired token and one sent again with the new
  // token.
  EXPECT_EQ(Count(ApiClient::FacetsPath), 3u);
}

TEST_F(ApiClientTest, SecondRejectionRaisesTheAccessMessage) {
  backend_.SetFault(std::string(ApiClient::FacetsPath), StatusFault(401));

  auto error = CatchApiException([&] { Run(client_->GetFacetsAsync({})); });
  EXPECT_EQ(std::string_view(error.what()), ApiException::AccessMessage);
  EXPECT_EQ(error.StatusCode(), 401);
  EXPECT_EQ(TokenRequests(), 2u);
  // The original and one resend. The second 401 goes to the caller instead of starting a third
  // round.
  EXPECT_EQ(Count(ApiClient::FacetsPath), 2u);
}

TEST_F(ApiClientTest, FailedDeviceTokenRequestIsNotRetriedAndNothingElseIsSent) {
  struct Case {
    fake_backend::Fault fault;
    std::string_view message;
    std::optional<int> status;
  };
  // A 403 ends after one exchange here, because no credential is stored that a second attempt
  // could leave out. The JSON null reply fails by its content, so its error carries no status
  // code.
  const Case cases[] = {
      {StatusFault(401), ApiException::AccessMessage, 401},
      {StatusFault(403), ApiException::DeviceRefusedMessage, 403},
      {StatusFault(500), ApiException::ServerErrorMessage, 500},
      {FaultWith(&fake_backend::Fault::JsonNull, true), ApiException::TokenEmptyMessage, std::nullopt},
  };
  for (const auto& c : cases) {
    backend_.SetFault(std::string(ApiClient::DeviceTokenPath), c.fault);
    backend_.ClearRequestLog();

    auto error = CatchApiException([&] { Run(client_->GetFacetsAsync({})); });
    EXPECT_EQ(std::string_view(error.what()), c.message);
    EXPECT_EQ(error.StatusCode(), c.status);
    EXPECT_EQ(TokenRequests(), 1u) << c.message;
    // The one entry is the token request, so no facets request went out without a token.
    EXPECT_EQ(backend_.RequestLog().size(), 1u) << c.message;
  }
}

// Answers every request with one fixed JSON body: replies the fake backend
// never gives.
class CannedReplyServer {
 public:
  explicit CannedReplyServer(std::string body) : body_(std::move(body)) {
    // Spawned before the thread starts, since run() returns at once when the io_context has no
    // work.
    boost::asio::co_spawn(io_, ServeAsync(), boost::asio::detached);
    thread_ = std::thread([this] { io_.run(); });
  }
  ~CannedReplyServer() {
    // The serving loop always has an operation pending, so run() would not return by itself and
    // join() would wait forever. The join must come before the members go, as the thread uses
    // them.
    io_.stop();
    thread_.join();
  }

  std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

 private:
  platform::Task<void> ServeAsync() {
    namespace http = boost::beast::http;
    for (;;) {
      // The socket lives for one pass of the loop, so a connection gets one reply and is then
      // closed.
      auto socket = co_await acceptor_.async_accept(boost::asio::use_awaitable);
      boost::beast::flat_buffer buffer;
      http::request<http::string_body> request;
      co_await http::async_read(socket, buffer, request, boost::asio::use_awaitable);
      http::response<http::string_body> reply{http::status::ok, 11};
      reply.set(http::field::content_type, "application/json");
      reply.body() = body_;
      // Sets Content-Length from the body, so it has to follow the assignment above.
      reply.prepare_payload();
      co_await http::async_write(socket, reply, boost::asio::use_awaitable);
    }
  }

  std::string body_;
  boost::asio::io_context io_;
  // Port 0 lets the system pick a free port, which BaseAddress reads back. The acceptor is built
  // on io_, so it is declared after it and destroyed before it.
  boost::asio::ip::tcp::acceptor acceptor_{io_, {boost::asio::ip::address_v4::loopback(), 0}};
  std::thread thread_;
};

// The credential in the same reply is kept: the backend has already issued it.
TEST_F(ApiClientTest, TokenReplyWithoutTokenOrExpiryIsRefusedButItsCredentialIsKept) {
  // The first three lack a usable token (empty, null, absent), the last two an expiry (null,
  // absent).
  const std::string bodies[] = {
      R"({"token":"","expiresAt":"2099-01-01T00:00:00+00:00","deviceCredential":"dev.secret"})",
      R"({"token":null,"expiresAt":"2099-01-01T00:00:00+00:00","deviceCredential":"dev.secret"})",
      R"({"expiresAt":"2099-01-01T00:00:00+00:00","deviceCredential":"dev.secret"})",
      R"({"token":"t0k3n","expiresAt":null,"deviceCredential":"dev.secret"})",
      R"({"token":"t0k3n","deviceCredential":"dev.secret"})",
  };
  for (const auto& body : bodies) {
    CannedReplyServer server(body);
    UseServerUrl(server.BaseAddress());

    auto error = CatchApiException([&] { Run(client_->GetFacetsAsync({})); });
    EXPECT_EQ(std::string_view(error.what()), ApiException::TokenEmptyMessage) << body;
    EXPECT_EQ(error.StatusCode(), std::nullopt);
    EXPECT_EQ(secure_->Get(AppSettings::DeviceCredentialKeyName), "dev.secret") << body;
    // Without this, the credential kept in one round would satisfy the check of the next.
    secure_->Remove(AppSettings::DeviceCredentialKeyName);
  }
}

}  // namespace
}  // namespace cantivale::app
