// The card player page rendered through the test renderer with the app's
// real services against a fake backend on loopback, fakes for the scanner,
// link launcher, audio, advertising and playback hook, and a manual clock for
// the poll interval and the resolve limit. Helpers find the page's screens
// and run the loop until the backend has answered.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/music/music_app_launcher.hpp"
#include "app/music/music_service_provider.hpp"
#include "app/pages/card/card_player_page.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/playback/preview_player.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/app_settings.hpp"
#include "app/settings/handoff_state.hpp"
#include "core/game_session.hpp"
#include "core/player.hpp"
#include "core/service_catalog.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/native/http_client.hpp"
#include "platform/runtime/app_window.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_link_launcher.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/test_renderer.hpp"
#include "platform/time/system_clock.hpp"
#include "tests/integration/card_page/card_page_fakes.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"
#include "ui/card/message_screen.hpp"

namespace cantivale::app::testing {

class CardPageTest : public ::testing::Test {
 protected:
  static constexpr std::string_view ResolvePost = "/api/v1/resolve";
  static constexpr std::string_view OpenedLinkPost = "/api/v1/reports/opened-link";

  // Starts the backend (resolutions stay pending for that many posts) and
  // registers the page's services; call before OpenPage.
  void StartBackend(int pending_polls = 0) {
    fake_backend::FakeBackendOptions options;
    options.ClientKey = AppConfig::ClientKey();
    options.PendingPolls = pending_polls;
    backend = std::make_unique<fake_backend::FakeBackend>(options);
    backend->Start();
    server_url = backend->BaseAddress();
  }

  // Ends what the page still waits for (an open scanner, a poll delay), so no
  // coroutine outlives the test.
  void TearDown() override {
    if (!registered_) return;
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    r.Render<ui::MessageScreen>([](ui::MessageScreen&) {});
    Settle();
  }

  // Opens the page; a page already open is disposed first, as when the user left it.
  CardPlayerPage& OpenPage(std::optional<int> initial_view = std::nullopt) {
    if (registered_) {
      r.Render<ui::MessageScreen>([](ui::MessageScreen&) {});
    } else {
      RegisterServices();
    }
    CardPlayerPage& page = r.Render<CardPlayerPage>([&](CardPlayerPage& p) { p.InitialView = initial_view; });
    Settle();
    return page;
  }

  // Runs the loop until the condition holds, waiting for the backend's
  // replies (real time, at most a few seconds); fails the test otherwise.
  void RunUntil(const std::function<bool()>& done, std::string_view what = "the condition") {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "timed out waiting for " << what;
        return;
      }
      r.Loop().restart();
      r.Loop().run_one_for(std::chrono::milliseconds(5));
    }
    r.RunUntilIdle();
  }
  // Lets in-flight requests finish: runs until nothing happened for a moment.
  void Settle() {
    r.RunUntilIdle();
    for (int quiet = 0; quiet < 20;) {
      r.Loop().restart();
      quiet = r.Loop().run_one_for(std::chrono::milliseconds(10)) > 0 ? 0 : quiet + 1;
    }
    r.RunUntilIdle();
  }

  bool Shows(std::string_view selector) const { return !r.FindAll(selector).empty(); }
  bool ShowsPicker() const { return Shows("section.card-picker"); }
  bool ShowsStart() const { return Shows("section.card-start"); }
  bool ShowsScan() const { return Shows("section.card-scan"); }
  bool ShowsResolving() const { return Shows("ol.card-steps"); }
  bool ShowsPlaying() const { return Shows("section.card-playing"); }
  bool ShowsFailed() const { return Shows(".card-message-icon"); }
  bool ShowsError() const { return Shows(".card-error-panel"); }
  std::string ErrorText() const { return r.Find(".card-error-text").TextContent(); }
  std::string FailureText() const { return r.Find("section.card-status .card-title-block p").TextContent(); }
  std::string CurrentStep() const { return r.Find("li.card-step--current .card-step-label").TextContent(); }
  // The button a player would call label: by its text, its kit label, its
  // option title or its accessible label.
  platform::RenderedElement Button(std::string_view label) const {
    auto named = [label](const platform::RenderedElement& button, std::string_view part) {
      for (auto& inner : button.FindAll(part)) {
        if (inner.TextContent() == label) return true;
      }
      return false;
    };
    for (auto& button : r.FindAll("button")) {
      if (button.TextContent() == label || button.GetAttribute("aria-label") == label ||
          named(button, ".kit-button-label") ||
          (button.GetAttribute("class") == "card-option-row" && button.TextContent().find(label) != std::string::npos)) {
        return button;
      }
    }
    throw std::runtime_error("no button " + std::string(label));
  }
  void Tap(std::string_view label) { r.Click(Button(label)); }

  std::vector<std::string> Snackbars() const {
    std::vector<std::string> texts;
    for (const auto& message : snackbar->Messages()) texts.push_back(message.Text);
    return texts;
  }
  std::vector<fake_backend::LoggedRequest> Requests(std::string_view prefix) const {
    std::vector<fake_backend::LoggedRequest> found;
    for (auto& request : backend->RequestLog()) {
      if (request.Target.starts_with(prefix)) found.push_back(std::move(request));
    }
    return found;
  }
  std::size_t ResolvePosts() const {
    std::size_t count = 0;
    for (const auto& request : Requests(ResolvePost)) count += request.Verb == "POST" ? 1 : 0;
    return count;
  }
  // Links the launcher was asked to open ("open <uri>"), opened or not.
  std::vector<std::string> Opens() const {
    std::vector<std::string> opens;
    for (const auto& call : launcher->Calls()) {
      if (call.starts_with("open ")) opens.push_back(call);
    }
    return opens;
  }
  bool AudioPlayed() const {
    for (const auto& entry : audio->Log()) {
      if (entry.starts_with("play ")) return true;
    }
    return false;
  }
  void ChooseService(std::string key) { preferences->Set(AppSettings::SelectedServiceKeyName, std::move(key)); }
  // Stored service and handoff as after a visit that left the page on the scan view.
  void ComeBackToScanView(std::string key) {
    ChooseService(std::move(key));
    handoff->EntryMode = std::string(HandoffState::ScannerEntryMode);
  }
  // From the scan view: scans the code and waits until the card is resolved.
  void ScanCard(std::string code) {
    scanner->QueueCode(std::move(code));
    Tap("Scan a card");
    Settle();
  }

  platform::TestRenderer r;
  std::unique_ptr<fake_backend::FakeBackend> backend;
  std::string server_url = "http://127.0.0.1:1";
  std::shared_ptr<platform::FakePreferences> preferences = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<AppSettings> settings;
  std::shared_ptr<ApiClient> api;
  std::shared_ptr<HandoffState> handoff = std::make_shared<HandoffState>();
  std::shared_ptr<GameStore> games;
  std::shared_ptr<platform::FakeLinkLauncher> launcher = std::make_shared<platform::FakeLinkLauncher>();
  std::shared_ptr<platform::FakeAudioPlayer> audio = std::make_shared<platform::FakeAudioPlayer>();
  std::shared_ptr<PlaybackCoordinator> coordinator;
  std::shared_ptr<FakeScanner> scanner = std::make_shared<FakeScanner>();
  std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
  std::shared_ptr<FakePlaybackHook> hook = std::make_shared<FakePlaybackHook>();
  // Every wait of the page, and the device token's expiry.
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<platform::AppWindow> window = std::make_shared<platform::AppWindow>();
  std::shared_ptr<platform::kit::SnackbarService> snackbar = std::make_shared<platform::kit::SnackbarService>();

  // A running game with songs dealt, as the game page leaves it.
  void StartGame(core::GameMode mode) {
    RegisterServices();
    std::vector<std::shared_ptr<core::Player>> players{std::make_shared<core::Player>("p1", "Ann", std::nullopt)};
    if (mode == core::GameMode::Party) players.push_back(std::make_shared<core::Player>("p2", "Ben", std::nullopt));
    auto session = std::make_shared<core::GameSession>(mode, players, 10, 0);
    std::vector<core::SongCard> cards;
    for (int i = 1; i <= 4; ++i) {
      core::Guid id{};
      id.data[0] = static_cast<std::uint8_t>(i);
      cards.push_back(core::SongCard{"card-" + std::to_string(i), core::Song{id, "Artist", "Title", 1980 + i, {}}});
    }
    session->EnqueueSongs(cards);
    ASSERT_TRUE(session->TryStart());
    games->SetSession(session);
  }
  // Lets every poll delay pass until the card ends in the failed view.
  void PollUntilFailed() {
    while (!ShowsFailed()) {
      RunUntil([&] { return clock->PendingDelays() == 1 || ShowsFailed(); }, "a poll or the end");
      if (clock->PendingDelays() == 1) clock->Advance(CardPlayerPage::PollInterval);
    }
  }

  // Creates and registers the services (done by the first OpenPage).
  void RegisterServices() {
    if (registered_) return;
    registered_ = true;
    settings = std::make_shared<AppSettings>(preferences, std::make_shared<platform::FakeSecureStorage>(), server_url);
    // The backend is reached over real sockets, so the client's time-out runs
    // on real time; the manual clock steps only the page's own waits.
    api = std::make_shared<ApiClient>(std::make_shared<platform::HttpClient>(std::make_shared<platform::SystemClock>()),
                                      settings, std::make_shared<platform::FakeAppInfo>(), clock);
    games = std::make_shared<GameStore>(api, [](int) { return 0; });
    auto dispatcher = std::make_shared<platform::UiDispatcher>(r.Loop());
    auto app_launcher = std::make_shared<MusicAppLauncher>(launcher, dispatcher);
    std::vector<std::shared_ptr<IMusicServiceProvider>> providers;
    for (const core::MusicService& service : *core::ServiceCatalog::Items()) {
      providers.push_back(std::make_shared<MusicServiceProvider>(*service.Key, hook, app_launcher));
    }
    coordinator = std::make_shared<PlaybackCoordinator>(providers, settings, api,
                                                        std::make_shared<PreviewPlayer>(audio, audio));
    auto& services = r.Services();
    services.AddInstance(settings);
    services.AddInstance(api);
    services.AddInstance(handoff);
    services.AddInstance(games);
    services.AddInstance(coordinator);
    services.AddInstance(app_launcher);
    services.AddInstance<IBarcodeScannerService>(scanner);
    services.AddInstance<IAdService>(ads);
    services.AddInstance<IExternalPlaybackHook>(hook);
    services.AddInstance<platform::IClock>(clock);
    services.AddInstance(window);
    services.AddInstance(snackbar);
  }

 private:

  bool registered_ = false;
};

}  // namespace cantivale::app::testing
