// The card player page rendered through the test renderer with the app's
// real service registration against a fake backend on loopback, with fakes
// laid over it for the scanner, link launcher, audio, advertising and
// playback hook, and the renderer's manual clock for the poll interval and
// the resolve limit. Helpers find the page's screens and run the loop until
// the backend has answered.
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
#include "app/pages/card/card_player_page.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/app_settings.hpp"
#include "app/settings/handoff_state.hpp"
#include "core/game_session.hpp"
#include "core/player.hpp"
#include "core/service_catalog.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/testing/loop_pump.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/integration/card_page/card_page_fakes.hpp"
#include "tests/integration/page_services.hpp"
#include "tests/integration/screen_buttons.hpp"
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

  CardPageTest() {
    auto& services = r.Services();
    services.AddInstance<IBarcodeScannerService>(scanner);
    services.AddInstance<IAdService>(ads);
    services.AddInstance<IExternalPlaybackHook>(hook);
    auto& provider = r.ComponentServices();
    handoff = provider.GetRequiredService<HandoffState>();
    snackbar = provider.GetRequiredService<platform::kit::SnackbarService>();
  }

  // Ends what the page still waits for (an open scanner, a poll delay), so no
  // coroutine outlives the test.
  void TearDown() override {
    if (!registered_) return;
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    r.Render<ui::MessageScreen>();
    Settle();
  }

  // Opens the page; a page already open is disposed first, as when the user left it.
  CardPlayerPage& OpenPage(std::optional<int> initial_view = std::nullopt) {
    if (registered_) {
      r.Render<ui::MessageScreen>();
    } else {
      RegisterServices();
    }
    CardPlayerPage& page = r.Render<CardPlayerPage>({.InitialView = initial_view});
    Settle();
    return page;
  }

  // Runs the loop until the condition holds, waiting for the backend's
  // replies (real time, at most a few seconds); fails the test otherwise.
  void RunUntil(const std::function<bool()>& done, std::string_view what = "the condition") {
    if (!platform::LoopPump(r.Loop()).Until(done)) ADD_FAILURE() << "timed out waiting for " << what;
    r.RunUntilIdle();
  }
  // Lets in-flight requests finish: runs until nothing happened for a moment.
  void Settle() {
    r.RunUntilIdle();
    platform::LoopPump(r.Loop()).UntilQuiet();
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
  // The button a player would call label (see FindButton).
  platform::RenderedElement Button(std::string_view label) const {
    if (auto button = FindButton(r, label)) return *button;
    throw std::runtime_error("no button " + std::string(label));
  }
  void Tap(std::string_view label) { r.Click(Button(label)); }

  std::vector<std::string> Snackbars() const {
    std::vector<std::string> texts;
    for (const auto& message : snackbar->Messages()) texts.push_back(message.Text);
    return texts;
  }
  // The newest snackbar message, or a note that none is shown.
  std::string LastSnackbar() const {
    const auto& messages = snackbar->Messages();
    return messages.empty() ? std::string("(no snackbar)") : messages.back().Text;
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
  void ChooseService(std::string key) {
    services_.preferences->Set(AppSettings::SelectedServiceKeyName, std::move(key));
  }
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

 private:
  PageServices services_{r, [this] { return server_url; }};

 protected:
  std::shared_ptr<platform::FakePreferences> preferences = services_.preferences;
  std::shared_ptr<platform::FakeLinkLauncher> launcher = services_.launcher;
  std::shared_ptr<platform::FakeAudioPlayer> audio = services_.audio;
  std::shared_ptr<platform::AppWindow> window = services_.window;
  std::shared_ptr<FakeScanner> scanner = std::make_shared<FakeScanner>();
  std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
  std::shared_ptr<FakePlaybackHook> hook = std::make_shared<FakePlaybackHook>();
  // Every wait of the page, and the device token's expiry.
  platform::ManualClock* clock = &r.Clock();
  // The app's own services, as the page gets them.
  std::shared_ptr<HandoffState> handoff;
  std::shared_ptr<platform::kit::SnackbarService> snackbar;
  // Made with the backend's address on the first OpenPage or StartGame.
  std::shared_ptr<AppSettings> settings;
  std::shared_ptr<GameStore> games;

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

  // Takes the services made with the backend's address (done by the first OpenPage).
  void RegisterServices() {
    if (registered_) return;
    registered_ = true;
    auto& provider = r.ComponentServices();
    settings = provider.GetRequiredService<AppSettings>();
    games = provider.GetRequiredService<GameStore>();
  }

 private:
  bool registered_ = false;
};

}  // namespace cantivale::app::testing
