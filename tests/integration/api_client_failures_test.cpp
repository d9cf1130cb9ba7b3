/*
 * Checks what callers of the backend client see when a call fails: which message, which status if
 * any, and which inner error. Most tests set a fault on the facets path and make one facets call,
 * as that needs no arguments. Status faults must keep their status, while failures without a reply
 * must carry none.
 */
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/async/operation_canceled.hpp"
#include "tests/integration/api_client_fixture.hpp"

namespace cantivale::app {
namespace {

using namespace std::chrono_literals;

// Rethrows the stored error, as an exception_ptr cannot be inspected directly. It gives false for
// no inner error and for one of another type, and it also accepts types derived from E.
template <class E>
bool InnerErrorIs(const ApiException& error) {
  try {
    if (error.InnerError()) std::rethrow_exception(error.InnerError());
  } catch (const E&) {
    return true;
  } catch (...) {
  }
  return false;
}

TEST_F(ApiClientTest, UnusableBackendAddressFailsEveryOperationWithoutTraffic) {
  // The list covers an empty text, a bare path, a host without a scheme, plain HTTP to a host
  // other than loopback, and a scheme that is not HTTP.
  for (std::string url : {"", "/api", "api.example.org", "http://10.0.0.5:8787", "ftp://127.0.0.1:8787"}) {
    UseServerUrl(url);
    std::vector<std::function<void()>> operations = {
        [&] { Run(client_->ResolveLinkAsync("https://cards.cantivale.app/us/7", "spotify", false, {})); },
        [&] { Run(client_->GetFacetsAsync({})); },
        [&] { Run(client_->CountSongsAsync({}, {})); },
        [&] { Run(client_->GetPreviewAsync(core::Guid{}, {})); },
        [&] { Run(client_->ReportOpenedLinkAsync({}, {})); },
    };
    for (const auto& operation : operations) {
      auto error = CatchApiException(operation);
      EXPECT_EQ(std::string_view(error.what()), ApiException::AccessMessage) << url;
      EXPECT_EQ(error.StatusCode(), std::nullopt);
    }
  }
  // The log is read once, after all addresses and operations, so one request from any of them
  // fails the test.
  EXPECT_TRUE(backend_.RequestLog().empty());
}

TEST_F(ApiClientTest, FailedStatusesChooseTheirMessages) {
  struct Case {
    int status;
    std::string_view message;
  };
  // The last row shows that a redirect is neither followed nor taken as success: 302 gets the same
  // message as 500.
  const Case cases[] = {
      {400, ApiException::BadRequestMessage},  {401, ApiException::AccessMessage},
      {403, ApiException::AccessMessage},      {404, ApiException::NotFoundMessage},
      {429, ApiException::RateLimitMessage},   {500, ApiException::ServerErrorMessage},
      {503, ApiException::ServerErrorMessage}, {302, ApiException::ServerErrorMessage},
  };
  for (const auto& c : cases) {
    backend_.SetFault(std::string(ApiClient::FacetsPath), StatusFault(c.status));
    auto error = CatchApiException([&] { Run(client_->GetFacetsAsync({})); });
    EXPECT_EQ(std::string_view(error.what()), c.message) << c.status;
    EXPECT_EQ(error.StatusCode(), c.status);
  }
}

TEST_F(ApiClientTest, CallerCancellationIsACancellationNotATimeOut) {
  // A first call without a fault gets any set-up out of the way, so the cancellation after 50 ms
  // falls into the delayed request.
  Run(client_->GetFacetsAsync({}));
  backend_.SetFault(std::string(ApiClient::FacetsPath), FaultWith(&fake_backend::Fault::Delay, 5000ms));
  platform::CancellationSource source;
  boost::asio::steady_timer timer(loop_, 50ms);
  timer.async_wait([&](auto) { source.Cancel(); });

  auto started = Clock::now();
  EXPECT_THROW(Run(client_->GetFacetsAsync(source.Token())), platform::OperationCanceledException);
  // Two seconds is well under the five-second delay, so passing means the wait was cut short and
  // not sat out.
  EXPECT_LT(Clock::now() - started, 2s);
}

TEST_F(ApiClientTest, ReplyThatNeverComesEndsWithTheTimeOutMessageWhenTheClockHasMovedTwentySeconds) {
  // The type is named because 1h has a type of its own; deducing T from both the member and the
  // value would conflict.
  backend_.SetFault(std::string(ApiClient::FacetsPath),
                    FaultWith<std::chrono::milliseconds>(&fake_backend::Fault::Delay, 1h));
  // The optional tells "not ended" from "ended": it is filled when the call completes, even if the
  // exception_ptr inside is null.
  std::optional<std::exception_ptr> outcome;
  boost::asio::co_spawn(loop_, client_->GetFacetsAsync({}), [&](std::exception_ptr e, auto) { outcome = e; });
  // The clock may move only once the request has reached the backend. Moving it earlier could use
  // up the time before the wait for the reply begins.
  RunUntil([&] { return Count(ApiClient::FacetsPath) == 1; });

  // Stops at 19.999 s and runs whatever is ready, to show that the time-out does not come early.
  // The last millisecond then brings it to exactly 20 s.
  clock_->Advance(20s - 1ms);
  platform::RunPending(loop_);
  EXPECT_FALSE(outcome) << "ended before its time-out";
  clock_->Advance(1ms);
  RunUntil([&] { return outcome.has_value(); });
  ASSERT_TRUE(outcome);

  auto error = CatchApiException([&] { std::rethrow_exception(*outcome); });
  EXPECT_EQ(std::string_view(error.what()), ApiException::TimeoutMessage);
  EXPECT_EQ(error.StatusCode(), std::nullopt);
  EXPECT_TRUE(InnerErrorIs<platform::HttpTimeoutException>(error));
}

TEST_F(ApiClientTest, DroppedConnectionEndsWithTheTransportMessage) {
  backend_.SetFault(std::string(ApiClient::FacetsPath), FaultWith(&fake_backend::Fault::Drop, true));

  auto error = CatchApiException([&] { Run(client_->GetFacetsAsync({})); });
  EXPECT_EQ(std::string_view(error.what()), ApiException::TransportMessage);
  EXPECT_EQ(error.StatusCode(), std::nullopt);
  // The inner error keeps the cause apart from a time-out, which also has no status.
  EXPECT_TRUE(InnerErrorIs<platform::HttpRequestException>(error));
}

TEST_F(ApiClientTest, ReplyThatIsNotJsonRaisesTheJsonReadersError) {
  backend_.SetFault(std::string(ApiClient::FacetsPath), FaultWith(&fake_backend::Fault::InvalidJson, true));
  // A reply that cannot be parsed is not turned into an ApiException; the parser's own error comes
  // through.
  EXPECT_THROW(Run(client_->GetFacetsAsync({})), boost::system::system_error);
}

}  // namespace
}  // namespace cantivale::app
