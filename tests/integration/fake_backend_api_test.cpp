/*
 * Tests the fake backend itself over real HTTP connections on the loopback address, so that tests
 * of the app can rely on its replies. The fixture starts a server, trades the client key for a
 * token on the first authorized request and reuses that token afterwards. On this rest the checks
 * of resolving, song pages, reports and injected faults, some of which depend on the order of the
 * posts because the server counts them. The tests at the end stand outside the fixture: they check
 * the limits on stored tokens and logged requests, and how the server treats stalled clients and
 * failed accepts.
 */
#include "tests/support/fake_backend/control_line.hpp"
#include "tests/support/fake_backend/device_registry.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"
#include "tests/support/fake_backend/http_test_client.hpp"
#include "tests/support/listening_socket.hpp"

#include "app/json/json_mapping.hpp"
#include "core/catalog_facets.hpp"
#include "core/opened_link_request.hpp"
#include "core/resolve_response.hpp"
#include "core/song_batch.hpp"
#include "core/song_count_response.hpp"
#include "core/song_report.hpp"

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>
#include <boost/system/system_error.hpp>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <sys/socket.h>

#include <set>
#include <thread>

namespace cantivale::fake_backend {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kClientKey = "test-client-key";

// The client key is a parameter so that a test can send a wrong one; platform and app version are
// the same in all requests.
std::string TokenRequest(std::string_view installation, std::string_view client_key, const core::Text& credential) {
  return app::json::WriteJson(
      TokenRequestBody{std::string(installation), "ios", "1.0.0", std::string(client_key), credential});
}

class FakeBackendApiTest : public testing::Test {
 protected:
  // Two pending polls mean that a code's first two posts are answered Pending and the third Ready.
  FakeBackendApiTest() : backend_({.ClientKey = std::string(kClientKey), .PendingPolls = 2}) { backend_.Start(); }

  TokenReplyBody Exchange(std::string_view installation = "install-1", const core::Text& credential = std::nullopt) {
    auto reply =
        SendHttp(backend_.Port(), "POST", "/api/v1/device-token", TokenRequest(installation, kClientKey, credential));
    // An EXPECT, because the ASSERT macros work in functions returning void only. The body is
    // added to the message to show what came instead of a token.
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    return *app::json::ReadJson<TokenReplyBody>(reply.Body);
  }

  HttpReply Get(std::string_view target) { return SendHttp(backend_.Port(), "GET", target, {}, Bearer()); }
  HttpReply Post(std::string_view target, std::string_view body) {
    return SendHttp(backend_.Port(), "POST", target, body, Bearer());
  }

  template <class T>
  T Read(const HttpReply& reply) {
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    return *app::json::ReadJson<T>(reply.Body);
  }

  core::ResolveResponse Resolve(std::string_view code, bool force = false, std::string service = "spotify") {
    return Read<core::ResolveResponse>(
        Post("/api/v1/resolve", app::json::WriteJson(core::ResolveRequest{std::string(code), service, force})));
  }

  // The token is fetched once and then kept, even after the server has dropped it. That is why a
  // request after ExpireAllTokens() gets 401 instead of quietly fetching a new token.
  std::string Bearer() {
    if (!token_) token_ = *Exchange().Token;
    return "Bearer " + *token_;
  }

  FakeBackend backend_;
  std::optional<std::string> token_;
};

TEST_F(FakeBackendApiTest, DeviceTokensGuardEveryRequest) {
  // A missing or unknown token gives 401, a wrong client key 403 and an empty installation id 400.
  EXPECT_EQ(SendHttp(backend_.Port(), "GET", "/api/v1/ad-settings").Status, 401);
  EXPECT_EQ(SendHttp(backend_.Port(), "GET", "/api/v1/ad-settings", {}, "Bearer nonsense").Status, 401);
  EXPECT_EQ(
      SendHttp(backend_.Port(), "POST", "/api/v1/device-token", TokenRequest("i", "wrong", std::nullopt)).Status,
      403);
  EXPECT_EQ(
      SendHttp(backend_.Port(), "POST", "/api/v1/device-token", TokenRequest("", kClientKey, std::nullopt)).Status,
      400);

  auto first = Exchange("install-1");
  ASSERT_TRUE(first.DeviceCredential);
  EXPECT_NE(first.DeviceCredential->find('.'), std::string::npos);
  EXPECT_GT(first.ExpiresAt.UtcTime(), std::chrono::system_clock::now() + 59min);
  // A known credential from its own installation brings no new one. An unknown credential is
  // replaced with a fresh one, while the credential of install-1 sent by install-2 is refused.
  EXPECT_FALSE(Exchange("install-1", first.DeviceCredential).DeviceCredential);
  EXPECT_TRUE(Exchange("install-2", "unknown.secret").DeviceCredential);
  EXPECT_EQ(SendHttp(backend_.Port(), "POST", "/api/v1/device-token",
                     TokenRequest("install-2", kClientKey, first.DeviceCredential))
                .Status,
            403);

  EXPECT_EQ(Get("/api/v1/ad-settings").Status, 200);
  backend_.ExpireAllTokens();
  EXPECT_EQ(Get("/api/v1/ad-settings").Status, 401);
}

TEST_F(FakeBackendApiTest, RequestLogKeepsNoSecrets) {
  // Fetches the token before the log is cleared; otherwise its exchange would appear as a third
  // entry.
  Bearer();
  backend_.ClearRequestLog();
  Exchange("install-1", "unknown.secret");
  Get("/api/v1/ad-settings");
  auto log = backend_.RequestLog();
  ASSERT_EQ(log.size(), 2u);
  auto body = boost::json::parse(log[0].Body).as_object();
  EXPECT_EQ(body["clientKey"], "<redacted>");
  EXPECT_EQ(body["deviceCredential"], "<redacted>");
  EXPECT_EQ(body["installationId"], "install-1");
  EXPECT_EQ(log[1].Verb, "GET");
  EXPECT_EQ(log[1].Target, "/api/v1/ad-settings");
  // The scheme stays in the log and the token behind it is cut off.
  EXPECT_EQ(log[1].Header("authorization"), "Bearer");
}

TEST_F(FakeBackendApiTest, ResolutionsArePendingThenReadyThenStored) {
  const std::string code = "https://cards.cantivale.app/de/1";
  // The key is escaped to fit into one path segment: %3A is the colon and %2F the slash, giving
  // card:cards.cantivale.app/de/1. The service is YouTube although the posts ask for Spotify, so
  // one stored resolution has to serve the links of both.
  const std::string stored = "/api/v1/resolutions/card%3Acards.cantivale.app%2Fde%2F1?service=youtube";
  EXPECT_EQ(Get(stored).Status, 404);
  EXPECT_EQ(Resolve(code).Status, core::ResolveStatus::Pending);
  EXPECT_EQ(Resolve(code).Status, core::ResolveStatus::Pending);
  auto ready = Resolve(code);
  ASSERT_EQ(ready.Status, core::ResolveStatus::Ready);
  EXPECT_EQ(ready.NormalizedKey, "card:cards.cantivale.app/de/1");
  EXPECT_EQ(ready.Song->Title, "Shining Rain");
  EXPECT_FALSE(ready.ServerFlag);

  auto from_storage = Read<core::ResolveResponse>(Get(stored));
  EXPECT_EQ(from_storage.Status, core::ResolveStatus::Ready);
  EXPECT_EQ(from_storage.Link->Url, "https://www.youtube.com/watch?v=eQyJjvUHdEa");
  EXPECT_TRUE(from_storage.ServerFlag);
  EXPECT_EQ(Resolve(code).Status, core::ResolveStatus::Ready);
  // Forcing discards the stored resolution and starts the pending replies over, so the lookup
  // after it finds nothing again.
  EXPECT_EQ(Resolve(code, true).Status, core::ResolveStatus::Pending);
  EXPECT_EQ(Get(stored).Status, 404);
}

TEST_F(FakeBackendApiTest, PendingPostsAreCountedPerCodeAndService) {
  const std::string code = "https://cards.cantivale.app/de/1";
  EXPECT_EQ(Resolve(code, false, "spotify").Status, core::ResolveStatus::Pending);
  EXPECT_EQ(Resolve(code, false, "youtube").Status, core::ResolveStatus::Pending);
  // The second Spotify post is still Pending although it is the third for this code. One count
  // shared by both services would have made it Ready already.
  EXPECT_EQ(Resolve(code, false, "spotify").Status, core::ResolveStatus::Pending);
  EXPECT_EQ(Resolve(code, false, "spotify").Status, core::ResolveStatus::Ready);
}

TEST_F(FakeBackendApiTest, CodesThatCannotResolveFailWithAMessage) {
  // Failure comes with the first post: the two pending polls do not apply to a code that cannot
  // resolve.
  auto withdrawn = Resolve("https://cards.cantivale.app/us/9001");
  EXPECT_EQ(withdrawn.Status, core::ResolveStatus::Failed);
  EXPECT_EQ(withdrawn.Message, "This card has been withdrawn from the game.");
  auto unknown = Resolve("https://cards.cantivale.app/us/123456");
  EXPECT_EQ(unknown.Status, core::ResolveStatus::Failed);
  EXPECT_TRUE(unknown.Message);
  EXPECT_EQ(Post("/api/v1/resolve", R"({"code":"  ","serviceKey":"spotify"})").Status, 400);
  EXPECT_EQ(Post("/api/v1/resolve", "not json").Status, 400);
}

TEST_F(FakeBackendApiTest, SongPagesCoverEveryMatchOnce) {
  // %2C separates the tags and %20 is a space, so the tags are "rock" and "summer hits".
  const std::string query = "yearFrom=1960&yearTo=1979&tags=rock%2Csummer%20hits";
  int count = Read<core::SongCountResponse>(Get("/api/v1/songs/count?" + query + "&page=0&pageSize=80")).Count;
  // More than seven matches make sure that the walk below crosses at least one page boundary.
  ASSERT_GT(count, 7);
  std::set<std::string> seen;
  for (int page = 0;; ++page) {
    auto batch =
        Read<core::SongBatch>(Get("/api/v1/songs?" + query + "&page=" + std::to_string(page) + "&pageSize=7"));
    EXPECT_EQ(batch.Total, count);
    // An empty page ends the walk. With 15 matches the pages hold 7, 7, 1 and 0 songs, and the
    // total stays 15 on the empty one too.
    if (batch.Items->empty()) break;
    for (const auto& card : *batch.Items) {
      EXPECT_TRUE(seen.insert(core::ToString(card.Song->Id)).second);
      EXPECT_GE(*card.Song->Year, 1960);
      EXPECT_LE(*card.Song->Year, 1979);
      // A code's first post is not Ready yet, so the normalized key has to come with the pending
      // reply as well.
      EXPECT_EQ(Resolve(*card.Link).NormalizedKey.value().rfind("card:", 0), 0u);
    }
  }
  EXPECT_EQ(static_cast<int>(seen.size()), count);

  auto facets = Read<core::CatalogFacets>(Get("/api/v1/catalog/facets"));
  int all = Read<core::SongCountResponse>(Get("/api/v1/songs/count?page=0&pageSize=80")).Count;
  EXPECT_EQ(all, facets.TotalSongs);
  for (const char* bad : {"page=-1", "pageSize=0", "pageSize=201", "yearFrom=19x0"}) {
    EXPECT_EQ(Get(std::string("/api/v1/songs?") + bad).Status, 400) << bad;
  }
}

TEST_F(FakeBackendApiTest, SongReportsGiveTheCatalogueOutcomeAndFlagRepeats) {
  const auto& songs = backend_.GetCatalog().Songs();
  auto report = [&](const CatalogSong& song) {
    return Read<core::SongReportResponse>(Post(
        "/api/v1/reports/song", app::json::WriteJson(core::SongReportRequest{song.Card, song.Id, "spotify", "u"})));
  };
  auto first = report(songs[0]);
  EXPECT_EQ(first.Outcome, core::ReportOutcome::Recorded);
  EXPECT_FALSE(first.IsDuplicate);
  // The same song reported again keeps being accepted, but is flagged as a repeat.
  EXPECT_TRUE(report(songs[0]).IsDuplicate);
  std::set<core::ReportOutcome> outcomes;
  for (const auto& song : songs) {
    if (song.ReportOutcome) outcomes.insert(report(song).Outcome);
  }
  // Comparing whole sets requires that the catalog has a song for each of the three outcomes and
  // that no other outcome turns up.
  EXPECT_EQ(outcomes, (std::set{core::ReportOutcome::Declined, core::ReportOutcome::Corrected,
                                core::ReportOutcome::UnderReview}));
  EXPECT_EQ(Post("/api/v1/reports/song", R"({"songId":"00000000-0000-0000-0000-000000000001"})").Status, 404);
  EXPECT_EQ(
      Post("/api/v1/reports/opened-link", app::json::WriteJson(core::OpenedLinkRequest{songs[0].Id, "spotify", "u"}))
          .Status,
      204);
}

TEST_F(FakeBackendApiTest, FaultsReplaceTheRepliesOfMatchingTargets) {
  Bearer();
  struct Case {
    Fault fault;
    int status;
    std::string body;
  };
  // The cases with 204 and 304 expect an empty body, since HTTP allows none with these codes, not
  // even the default message.
  const Case cases[] = {
      {Fault{.Status = 429}, 429, R"({"message":"Injected fault."})"},
      {Fault{.InvalidJson = true}, 200, "<html>This is not JSON.</html>"},
      {Fault{.JsonNull = true}, 200, "null"},
      {Fault{.NoContent = true}, 204, ""},
      {Fault{.Status = 204}, 204, ""},
      {Fault{.Status = 304}, 304, ""},
  };
  for (const auto& c : cases) {
    backend_.SetFault("/api/v1/songs?", c.fault);
    auto reply = Get("/api/v1/songs?page=0&pageSize=1");
    EXPECT_EQ(reply.Status, c.status);
    EXPECT_EQ(reply.Body, c.body);
    // The question mark at the end of the fault's target keeps it to the song list; the count has
    // a longer path and is served as usual.
    EXPECT_EQ(Get("/api/v1/songs/count?page=0&pageSize=1").Status, 200);
  }

  backend_.SetFault("/api/v1/ad-settings", Fault{.Drop = true});
  // A dropped connection gives the client no reply at all, so the call throws instead of returning
  // a status.
  EXPECT_THROW(Get("/api/v1/ad-settings"), boost::system::system_error);
  backend_.SetFault("/api/v1/ad-settings", Fault{.Delay = 300ms});
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get("/api/v1/ad-settings").Status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);

  backend_.ClearFaults();
  EXPECT_EQ(Get("/api/v1/songs?page=0&pageSize=1").Status, 200);
}

TEST_F(FakeBackendApiTest, ControlLinesSlowAndBreakRepliesUntilCleared) {
  Bearer();
  EXPECT_TRUE(ApplyControlLine(backend_, "fault /api/v1/songs? 503"));
  EXPECT_EQ(Get("/api/v1/songs?page=0").Status, 503);
  EXPECT_TRUE(ApplyControlLine(backend_, "malformed /api/v1/songs?"));
  auto broken = Get("/api/v1/songs?page=0");
  EXPECT_EQ(broken.Status, 200);
  // The overload with an error code reports bad JSON without throwing, so an error is the expected
  // result here.
  boost::system::error_code not_json;
  boost::json::parse(broken.Body, not_json);
  EXPECT_TRUE(not_json) << broken.Body;
  EXPECT_TRUE(ApplyControlLine(backend_, "delay /api/v1/songs? 300"));
  const auto start = std::chrono::steady_clock::now();
  // The delay has replaced the malformed reply for this target, so the status is 200 again and
  // just the time differs.
  EXPECT_EQ(Get("/api/v1/songs?page=0").Status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_EQ(Get("/api/v1/songs/count").Status, 200) << "other targets are served as usual";

  // Rejected are a status that is out of range or absent, a negative or suffixed delay, a line
  // without its target, and words that are no command.
  for (const char* line : {"fault /api/v1/songs? 99", "fault /api/v1/songs?", "delay /api/v1/songs? -1",
                           "delay /api/v1/songs? 3s", "delay 300", "malformed", "drop /api", "clear"}) {
    EXPECT_FALSE(ApplyControlLine(backend_, line)) << line;
  }
  EXPECT_TRUE(ApplyControlLine(backend_, "clear-faults"));
  EXPECT_EQ(Read<core::SongBatch>(Get("/api/v1/songs?page=0&pageSize=1")).Items->size(), 1u);
}

TEST(FakeBackendBoundsTest, TheOldestTokensAndLoggedRequestsDropOut) {
  DeviceRegistry registry(std::string(kClientKey), std::chrono::hours(1));
  auto exchange = [&] {
    return *registry.Exchange(TokenRequestBody{"install-1", "ios", "1.0.0", std::string(kClientKey), std::nullopt})
                .Reply->Token;
  };
  std::string oldest = exchange();
  std::string second = exchange();
  // Two tokens exist already, so counting from 2 fills the registry exactly to its capacity. The
  // oldest is still valid then, and the next exchange pushes it out.
  for (std::size_t i = 2; i < DeviceRegistry::TokenCapacity; ++i) exchange();
  EXPECT_TRUE(registry.Authenticate("Bearer " + oldest));
  std::string newest = exchange();
  EXPECT_FALSE(registry.Authenticate("Bearer " + oldest));
  // Just one token may go per exchange: the second oldest must survive.
  EXPECT_TRUE(registry.Authenticate("Bearer " + second));
  EXPECT_TRUE(registry.Authenticate("Bearer " + newest));

  ReceivedRequests log;
  // Runs one step past the capacity, adding "/0" up to "/" plus the capacity, so that "/0" alone
  // drops out.
  for (std::size_t i = 0; i <= ReceivedRequests::Capacity; ++i) {
    log.Add(LoggedRequest{"GET", "/" + std::to_string(i), {}, {}});
  }
  auto kept = log.Copy();
  ASSERT_EQ(kept.size(), ReceivedRequests::Capacity);
  EXPECT_EQ(kept.front().Target, "/1");
  EXPECT_EQ(kept.back().Target, "/" + std::to_string(ReceivedRequests::Capacity));
}

// A client that sends half a request and then nothing must not hold its
// connection for good.
TEST(FakeBackendTimeoutTest, ASlowClientLosesItsConnection) {
  FakeBackend backend({.ClientKey = std::string(kClientKey), .IoTimeout = 200ms});
  backend.Start();
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), backend.Port()});
  // The blank line that ends the headers is left out, so the server keeps waiting for the rest of
  // the request.
  boost::asio::write(socket,
                     boost::asio::buffer(std::string_view("GET /api/v1/ad-settings HTTP/1.1\r\nHost: x\r\n")));

  auto start = std::chrono::steady_clock::now();
  char byte = 0;
  // Stays empty until the read completes, which tells a connection that is still open from one
  // that ended with an error.
  std::optional<boost::system::error_code> ended;
  boost::asio::async_read(socket, boost::asio::buffer(&byte, 1),
                          [&](boost::system::error_code error, std::size_t) { ended = error; });
  // Bounds the wait, so a server that keeps the connection makes the test fail instead of hang. A
  // blocking read would have no such end.
  io.run_for(5s);
  ASSERT_TRUE(ended) << "the connection is still open";
  // Depending on how the server closes, the client sees an orderly end or a reset; both mean that
  // the connection is gone.
  EXPECT_TRUE(*ended == boost::asio::error::eof || *ended == boost::asio::error::connection_reset)
      << ended->message();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

// An accept error (descriptors used up, say) must not end the serving: once
// the error is gone, new connections are served again.
TEST(FakeBackendAcceptTest, AFailedAcceptIsTriedAgainLater) {
  FakeBackend backend({.ClientKey = std::string(kClientKey)});
  backend.Start();
  const int listening = testing_support::ListeningSocketAt(backend.Port());
  ASSERT_GE(listening, 0);
  // Shutting down the server's own listening socket makes its accepts fail while the descriptor
  // stays open, so the same socket can listen again afterwards.
  ASSERT_EQ(::shutdown(listening, SHUT_RD), 0);
  // The server's accepts fail meanwhile.
  std::this_thread::sleep_for(200ms);
  ASSERT_EQ(::listen(listening, SOMAXCONN), 0);
  sockaddr_in address{};
  socklen_t size = sizeof address;
  // Asks the socket itself for its port instead of using backend.Port(), so the client connects to
  // where it listens now, even if listening again has changed the port.
  ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);

  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), ntohs(address.sin_port)});
  boost::asio::write(socket,
                     boost::asio::buffer(std::string_view("GET /api/v1/ad-settings HTTP/1.1\r\nHost: x\r\n\r\n")));
  std::string reply;
  boost::asio::async_read_until(socket, boost::asio::dynamic_buffer(reply), "\r\n",
                                [](boost::system::error_code, std::size_t) {});
  io.run_for(5s);
  // No token was sent, so 401 is the regular answer and proof enough that the request was accepted
  // and handled.
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 401")) << "not served after the failed accepts: " << reply;
}

}  // namespace
}  // namespace cantivale::fake_backend
