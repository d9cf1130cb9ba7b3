/*
 * Tests the advertising services with real HTTP over loopback, a simulated ad plugin, fake
 * preferences and a clock moved by hand. Server, client and service share one io_context on the
 * test's thread, so nothing asynchronous happens until a helper runs that loop. A test sets the
 * backend's answer and the plugin's options, builds a service, syncs it, and then checks the
 * requests, consent flows, stored patch and ads that came of it.
 */
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "app/ads/disabled_ad_service.hpp"
#include "app/ads/sdk_ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/settings/app_config.hpp"
#include "platform/ads/simulated_ad_plugin.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using namespace std::chrono_literals;
using platform::SimulatedShowOutcome;

// A backend on loopback that hands out device tokens and answers the
// advertising-settings request with a status and body the test sets.
class AdSettingsBackend {
 public:
  // Port 0 lets the system pick a free port. The acceptor listens from here on, so Url() can be
  // handed out before the accept coroutine first runs.
  explicit AdSettingsBackend(asio::io_context& loop) : acceptor_(loop, {asio::ip::address_v4::loopback(), 0}) {
    asio::co_spawn(loop, AcceptAsync(), asio::detached);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

  int Status = 200;
  std::string Body = R"({"ads":null})";
  int AdSettingsRequests = 0;

 private:
  asio::awaitable<void> AcceptAsync() {
    for (;;) {
      tcp::socket socket = co_await acceptor_.async_accept(asio::use_awaitable);
      asio::co_spawn(acceptor_.get_executor(), ServeAsync(std::move(socket)), asio::detached);
    }
  }

  // The socket is taken by value so that the coroutine's frame owns it. When the client closes the
  // connection, async_read throws, which ends the coroutine; asio::detached drops the exception.
  asio::awaitable<void> ServeAsync(tcp::socket socket) {
    // Kept across requests, because a read may already hold the start of the next one on this
    // connection.
    boost::beast::flat_buffer buffer;
    for (;;) {
      http::request<http::string_body> request;
      co_await http::async_read(socket, buffer, request, asio::use_awaitable);
      http::response<http::string_body> response{http::status::ok, request.version()};
      // Only settings requests are counted and take the test's status and body. Other paths get a
      // token that expires far ahead, so a test that makes the settings fail does not fail the
      // token too.
      if (request.target() == ApiClient::AdSettingsPath) {
        ++AdSettingsRequests;
        response.result(Status);
        response.body() = Body;
      } else {
        response.body() = R"({"token":"t","expiresAt":"2200-01-01T00:00:00+00:00","deviceCredential":null})";
      }
      response.set(http::field::content_type, "application/json");
      response.keep_alive(request.keep_alive());
      // Sets the content length from the body, so it must come after the body is filled.
      response.prepare_payload();
      co_await http::async_write(socket, response, asio::use_awaitable);
      if (!request.keep_alive()) co_return;
    }
  }

  tcp::acceptor acceptor_;
};

// The advertising service as a build with the switch on makes it.
class SwitchedOnAdService : public SdkAdService {
 public:
  using SdkAdService::SdkAdService;
  bool AdsEnabled() const override { return true; }
};

class AdServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<SdkAdService> MakeService() {
    auto service = std::make_unique<SwitchedOnAdService>(preferences_, dispatcher_, plugin_, clock_);
    service->StateChanged().Subscribe([this](IAdService*) { ++state_changes_; });
    return service;
  }

  void StorePatch(const std::string& json) { preferences_->Set(AdServiceBase::PatchKey, json); }
  // Wraps the patch as the server does: {"bannerEnabled":true} is sent as
  // {"ads":{"bannerEnabled":true}}.
  void ServePatch(const std::string& json) { backend_.Body = R"({"ads":)" + json + "}"; }

  // Runs the sync to its end, then the work it left posted, such as the state change notice.
  void Sync(IAdService& service) {
    platform::RunTask(loop_, service.SyncConfigAsync(api_, {}));
    Settle();
  }

  // Runs everything posted so far and what it posts in turn.
  void Settle() {
    // A stopped loop would make poll return at once, so it is restarted first. poll does not wait:
    // it leaves timers that are not yet due and sockets that are not ready.
    loop_.restart();
    loop_.poll();
  }

  void ShowIfDue(IAdService& service) {
    platform::RunTask(loop_, service.MaybeShowInterstitialAsync());
    Settle();
  }

  // Counts calls to Show, whether or not the ad then appeared, and includes those a test makes
  // itself.
  int ShownAds() const {
    int shown = 0;
    for (const auto& ad : plugin_->Interstitials().Created()) shown += ad->ShowCalls();
    return shown;
  }

  // Declared first and so destroyed last: the acceptor and the other members built on the loop
  // must go before it.
  asio::io_context loop_;
  AdSettingsBackend backend_{loop_};
  std::shared_ptr<platform::FakePreferences> preferences_ = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
  std::shared_ptr<platform::UiDispatcher> dispatcher_ = std::make_shared<platform::UiDispatcher>(loop_);
  std::shared_ptr<platform::SimulatedAdPlugin> plugin_ =
      std::make_shared<platform::SimulatedAdPlugin>(loop_.get_executor());
  // Reads backend_.Url() and shares clock_ and preferences_, so it has to be declared after them.
  ApiClient api_{
      std::make_shared<platform::HttpClient>(clock_),
      std::make_shared<AppSettings>(preferences_, std::make_shared<platform::FakeSecureStorage>(), backend_.Url()),
      std::make_shared<platform::FakeAppInfo>(), clock_};
  int state_changes_ = 0;
};

TEST_F(AdServiceTest, DisabledServiceNeverCallsTheServerAndShowsNothing) {
  DisabledAdService service(preferences_, dispatcher_);
  service.StateChanged().Subscribe([this](IAdService*) { ++state_changes_; });

  Sync(service);
  service.BannerAllowed(true);
  for (int i = 0; i < 20; ++i) service.CountEvent();
  ShowIfDue(service);

  EXPECT_EQ(backend_.AdSettingsRequests, 0);
  EXPECT_FALSE(service.AdsEnabled());
  EXPECT_FALSE(service.CanShowBanner());
  EXPECT_FALSE(service.PrivacyOptionsRequired());
  EXPECT_EQ(plugin_->Consent().FlowsStarted(), 0);
  // Allowing the banner still raises the notice, although CanShowBanner stays false.
  EXPECT_EQ(state_changes_, 1);
}

TEST_F(AdServiceTest, StateChangeIsPostedAndOnlyForANewBannerFlag) {
  auto service = MakeService();
  service->BannerAllowed(true);
  // Still 0 because the notice is posted to the loop and not raised inside BannerAllowed.
  EXPECT_EQ(state_changes_, 0);
  Settle();
  EXPECT_EQ(state_changes_, 1);

  service->BannerAllowed(true);
  Settle();
  EXPECT_EQ(state_changes_, 1);
}

TEST_F(AdServiceTest, SettingsAreFetchedOnceEvenWithTwoCallers) {
  ServePatch(R"({"bannerEnabled":true,"interstitialEnabled":true,"interstitialInterval":4})");
  auto service = MakeService();

  bool first_done = false;
  // This only queues the first caller. Sync then starts the second on the same loop, so the two
  // overlap; the loop below it runs on until the first has ended as well. The third call comes
  // after both and must not fetch again.
  asio::co_spawn(loop_, service->SyncConfigAsync(api_, {}), [&](std::exception_ptr) { first_done = true; });
  Sync(*service);
  while (!first_done) loop_.run_one();
  Sync(*service);

  EXPECT_EQ(backend_.AdSettingsRequests, 1);
  EXPECT_EQ(plugin_->Consent().FlowsStarted(), 1);
  EXPECT_EQ(service->Settings(), (core::AdSettings{true, true, 4}));
  EXPECT_EQ(AdServiceBase::LoadStoredPatch(*preferences_), (core::AdSettingsPatch{true, true, 4}));
}

TEST_F(AdServiceTest, FailedFetchStillStartsConsentWithTheStoredPatch) {
  StorePatch(R"({"bannerEnabled":false,"interstitialEnabled":true,"interstitialInterval":5})");
  // An error status, a body that is not JSON, and JSON without settings: each must leave the
  // stored patch in force.
  for (auto [status, body] : {std::pair{500, "{}"}, std::pair{200, "not json"}, std::pair{200, "null"}}) {
    backend_.Status = status;
    backend_.Body = body;
    // A new plugin each time round, so that the consent count starts from 0. It must be replaced
    // before MakeService, which hands it to the service.
    plugin_ = std::make_shared<platform::SimulatedAdPlugin>(loop_.get_executor());
    auto service = MakeService();

    Sync(*service);

    EXPECT_EQ(plugin_->Consent().FlowsStarted(), 1) << body;
    EXPECT_EQ(service->Settings(), (core::AdSettings{false, true, 5})) << body;
  }
  // The failed answers must not have overwritten what was stored.
  EXPECT_EQ(AdServiceBase::LoadStoredPatch(*preferences_), (core::AdSettingsPatch{false, true, 5}));
}

TEST_F(AdServiceTest, ServerTurningBothKindsOffStoresThePatchAndNeverStartsTheSdk) {
  ServePatch(R"({"bannerEnabled":false,"interstitialEnabled":false})");
  auto service = MakeService();
  service->BannerAllowed(true);

  Sync(*service);

  EXPECT_EQ(plugin_->Consent().FlowsStarted(), 0);
  EXPECT_FALSE(service->CanShowBanner());
  // The interval the server left out is stored as absent, not filled with a default.
  EXPECT_EQ(AdServiceBase::LoadStoredPatch(*preferences_), (core::AdSettingsPatch{false, false, std::nullopt}));
}

TEST_F(AdServiceTest, UnreadableStoredPatchMeansBuildTimeSettings) {
  // One field of the wrong type, or JSON that is not an object, discards the whole patch, and the
  // settings fall back to those of the build.
  for (const char* stored : {"", "garbage", "null", R"({"bannerEnabled":"maybe"})", "[]"}) {
    StorePatch(stored);
    EXPECT_EQ(AdServiceBase::LoadStoredPatch(*preferences_), std::nullopt) << stored;
    EXPECT_EQ(MakeService()->Settings(), AppConfig::BuildAdSettings()) << stored;
  }
}

TEST_F(AdServiceTest, BannerShowsOnlyWithBannersOnConsentGivenAndThePageAllowing) {
  // Consent that is required but whose form fails stays ungiven after the sync, which leaves
  // consent as the one condition still unmet.
  plugin_->Options().Consent.ConsentRequired = true;
  plugin_->Options().Consent.FormFails = true;
  auto service = MakeService();
  service->BannerAllowed(true);
  EXPECT_FALSE(service->CanShowBanner()) << "before the SDK starts";

  Sync(*service);
  EXPECT_FALSE(service->CanShowBanner()) << "consent not given";

  plugin_->Options().Consent.FormFails = false;
  // Asks again on the plugin itself, without the service, which must still pick up the new answer.
  plugin_->Consent().GatherConsent();
  Settle();
  EXPECT_TRUE(service->CanShowBanner());

  // Withdrawing the page's permission takes effect at once, with no Settle in between.
  service->BannerAllowed(false);
  EXPECT_FALSE(service->CanShowBanner());
}

TEST_F(AdServiceTest, BannerStaysHiddenWhenTheSettingsTurnBannersOff) {
  ServePatch(R"({"bannerEnabled":false,"interstitialEnabled":true})");
  auto service = MakeService();
  service->BannerAllowed(true);
  Sync(*service);
  EXPECT_FALSE(service->CanShowBanner());
}

class InterstitialTest : public AdServiceTest {
 protected:
  // Leaves a started service with an interval of 3 and one ad preloaded, which the tests below
  // build on. Plugin options a test sets therefore affect later ads, not the first one's load.
  void SetUp() override {
    ServePatch(R"({"interstitialEnabled":true,"interstitialInterval":3})");
    service_ = MakeService();
    Sync(*service_);
  }

  void CountSongs(int songs) {
    for (int i = 0; i < songs; ++i) service_->CountEvent();
  }

  // The preloaded ad is shown elsewhere, so the service holds an ad that is no longer loaded.
  void UseUpPreloadedAd() {
    plugin_->Interstitials().Created().front()->Show();
    Settle();
  }

  std::unique_ptr<SdkAdService> service_;
};

// With an interval of 3, two events are too few and the third makes an ad due. Showing it sets the
// count back, so asking again at once shows nothing.
TEST_F(InterstitialTest, DueAfterIntervalShownOnceThenCountStartsAgain) {
  ASSERT_EQ(plugin_->Interstitials().Created().size(), 1u) << "preloaded once consent allows ads";
  CountSongs(2);
  ShowIfDue(*service_);
  EXPECT_EQ(ShownAds(), 0);

  CountSongs(1);
  ShowIfDue(*service_);
  EXPECT_EQ(ShownAds(), 1);
  EXPECT_EQ(plugin_->Interstitials().Created().size(), 2u) << "the next ad preloads";

  ShowIfDue(*service_);
  EXPECT_EQ(ShownAds(), 1);
}

TEST_F(InterstitialTest, AdNeverClosedCountsAsShownAfterTheTimeOut) {
  plugin_->Options().Interstitial.ShowOutcome = SimulatedShowOutcome::StayOpen;
  CountSongs(3);
  bool done = false;
  // The service and the flag are passed as parameters because a lambda coroutine's captures live
  // in the lambda object, a temporary that is gone before the coroutine resumes. Both referenced
  // objects outlive the wait.
  platform::Spawn(loop_.get_executor(), [](IAdService& service, bool& finished) -> platform::Task<void> {
    co_await service.MaybeShowInterstitialAsync();
    finished = true;
  }(*service_, done));
  Settle();
  // One millisecond short of the limit, to pin the exact moment the wait ends.
  clock_->Advance(SdkAdService::InterstitialCloseTimeout - 1ms);
  Settle();
  EXPECT_FALSE(done) << "still waiting for the open ad";
  clock_->Advance(1ms);
  Settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(ShownAds(), 1);

  // Had the count not started again, 3 + 2 = 5 events would make an ad due here; after a reset, 2
  // are below the interval.
  CountSongs(2);
  ShowIfDue(*service_);
  EXPECT_EQ(ShownAds(), 1);
}

TEST_F(InterstitialTest, FailedShowKeepsTheCountSoTheNextActionTriesAgain) {
  plugin_->Options().Interstitial.ShowOutcome = SimulatedShowOutcome::Fail;
  CountSongs(3);
  ShowIfDue(*service_);
  EXPECT_EQ(ShownAds(), 1);

  plugin_->Options().Interstitial.ShowOutcome = SimulatedShowOutcome::Close;
  // No events are added in between: the ad is due only because the failed attempt kept the count.
  // The total of 2 includes that attempt.
  ShowIfDue(*service_);
  EXPECT_EQ(ShownAds(), 2);
}

TEST_F(InterstitialTest, NoLoadedAdGivesNothingAndANewPreload) {
  plugin_->Options().Interstitial.LoadFails = true;
  UseUpPreloadedAd();
  CountSongs(3);
  ShowIfDue(*service_);

  EXPECT_EQ(plugin_->Interstitials().Created().size(), 2u);
  // Looks at the last ad only, since the first was shown by UseUpPreloadedAd and has a call of its
  // own.
  EXPECT_EQ(plugin_->Interstitials().Created().back()->ShowCalls(), 0);
}

TEST_F(InterstitialTest, PreloadWhileStillLoadingReplacesTheAd) {
  // An hour of loading on a clock nobody moves on keeps the second ad unfinished, so the preload
  // set off by the privacy options meets an ad still loading and creates a third.
  plugin_->Options().Interstitial.LoadDelay = 1h;
  UseUpPreloadedAd();
  CountSongs(3);
  ShowIfDue(*service_);
  ASSERT_EQ(plugin_->Interstitials().Created().size(), 2u);

  service_->ShowPrivacyOptions();
  Settle();
  EXPECT_EQ(plugin_->Interstitials().Created().size(), 3u);
}

TEST_F(AdServiceTest, NothingShowsBeforeConsentAllowsAds) {
  ServePatch(R"({"interstitialEnabled":true,"interstitialInterval":3})");
  plugin_->Options().Consent.ConsentRequired = true;
  plugin_->Options().Consent.FormFails = true;
  auto service = MakeService();
  Sync(*service);
  // Five events exceed the interval of 3, so the missing consent is what holds the ad back; none
  // is even created.
  for (int i = 0; i < 5; ++i) service->CountEvent();

  ShowIfDue(*service);

  EXPECT_TRUE(plugin_->Interstitials().Created().empty());
}

TEST_F(AdServiceTest, PrivacyOptionsFollowTheConsentServiceOnceStarted) {
  plugin_->Options().Consent.PrivacyOptionsRequired = true;
  auto service = MakeService();
  // The plugin already requires the options, but the service reports them only after the sync has
  // started it.
  EXPECT_FALSE(service->PrivacyOptionsRequired());

  Sync(*service);
  EXPECT_TRUE(service->PrivacyOptionsRequired());

  service->ShowPrivacyOptions();
  EXPECT_EQ(plugin_->Consent().PrivacyFormsShown(), 1);
}

}  // namespace
}  // namespace cantivale::app
