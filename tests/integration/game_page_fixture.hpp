// The game page rendered by the test renderer over the app's real services:
// the backend client talks HTTP to the fake backend on loopback, the stores
// keep their files in a temporary folder, and the platform services are the
// recording fakes. The fake backend answers in real time while the manual
// clock moves only when the page waits on it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/pages/game/game_page.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/playback/preview_player.hpp"
#include "app/players/player_store.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/handoff_state.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/task.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_haptics.hpp"
#include "platform/testing/fake_media_picker.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"
#include "tests/unit/app/playback_fake_provider.hpp"

namespace cantivale::app {

// Counts the songs that became ready and the chances given for an interstitial.
class RecordingAdService final : public IAdService {
 public:
  bool AdsEnabled() const override { return false; }
  bool CanShowBanner() const override { return false; }
  platform::EventSource<IAdService*>& StateChanged() override { return state_changed_; }
  platform::Task<void> SyncConfigAsync(ApiClient&, platform::CancellationToken) override { co_return; }
  void BannerAllowed(bool) override {}
  void CountEvent() override { ++events; }
  platform::Task<void> MaybeShowInterstitialAsync() override {
    ++interstitial_chances;
    if (showing) co_await showing->WaitAsync();
  }
  bool PrivacyOptionsRequired() const override { return false; }
  void ShowPrivacyOptions() override {}

  int events = 0;
  int interstitial_chances = 0;
  // While set, an interstitial shows until the test completes it.
  std::optional<platform::TaskCompletionSource<void>> showing;

 private:
  platform::EventSource<IAdService*> state_changed_;
};

class GamePageTest : public ::testing::Test {
 protected:
  using Severity = platform::kit::Severity;

  // The fake backend answers a resolution Pending for its first pending_polls posts.
  explicit GamePageTest(int pending_polls = 0);
  ~GamePageTest() override;

  // Opens the page of the mode and waits until its set-up has loaded (also
  // behind a resumed game).
  GamePage& Open(std::string mode = "party");
  // Leaves the page (it is disposed) and opens the mode again.
  GamePage& Reopen(std::string mode);
  GamePage& Page();
  // Renders the page again, as the platform does after a handler.
  void Rerender();

  // Runs a handler of the page to its end.
  void Run(platform::Task<void> task);
  // Runs the loop until done holds; the manual clock moves on by step while
  // the page waits on it and nothing else is ready.
  void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step = std::chrono::milliseconds(250));
  // Starts a handler without waiting for it.
  void Start(platform::Task<void> task);

  // Draws for the current player and waits until the song plays.
  void Draw(GamePage& page);
  // Names the set-up's rows, adding rows as needed.
  void NameRows(const std::vector<std::string>& names);
  // Sets up a game of the named players from the catalogue and shows its turn start.
  void StartGame(const std::vector<std::string>& names, int target_cards = 10, int max_mistakes = 0);
  // A running game in the store: the first cards are dealt, one to each
  // player in seat order, the others wait in the queue in order.
  void UseGame(bool solo, const std::vector<std::string>& names, const std::vector<core::SongCard>& cards,
               int target_cards = 10, int max_mistakes = 0);
  // The card of the catalogue's song at the index.
  core::SongCard CatalogCard(std::size_t index) const;
  // A card whose code the fake backend fails to resolve; each call a new song.
  core::SongCard FailingCard();
  // A gap of the current player's timeline that is right (or wrong) for the current song.
  int GapFor(bool correct) const;

  // Requests the backend received whose target begins with the prefix.
  std::size_t Requests(std::string_view target_prefix) const;
  // Resolve requests the backend received for the code.
  std::size_t ResolvePosts(std::string_view code) const;
  // Every snackbar message of the severity shown so far, oldest first.
  std::vector<std::string> Snackbars(Severity severity) const;
  std::shared_ptr<core::GameSession> Game() const { return store_->Session(); }

  static fake_backend::FakeBackendOptions BackendOptions(int pending_polls);

  fake_backend::FakeBackend backend_;
  platform::TestRenderer r_;
  std::filesystem::path app_data_;
  std::shared_ptr<platform::FakePreferences> preferences_ = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<platform::FakeSecureStorage> secure_ = std::make_shared<platform::FakeSecureStorage>();
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<ApiClient> api_;
  // The first page of the ring that a start fetches.
  int start_page_ = 0;
  std::shared_ptr<GameStore> store_;
  std::shared_ptr<platform::FakeMediaPicker> picker_ = std::make_shared<platform::FakeMediaPicker>();
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<platform::FakeAudioPlayer> audio_ = std::make_shared<platform::FakeAudioPlayer>();
  std::vector<std::shared_ptr<testing::FakeMusicProvider>> providers_;
  std::shared_ptr<PlaybackCoordinator> playback_;
  std::shared_ptr<RecordingAdService> ads_ = std::make_shared<RecordingAdService>();
  std::shared_ptr<HandoffState> handoff_ = std::make_shared<HandoffState>();
  std::shared_ptr<platform::kit::SnackbarService> snackbar_ = std::make_shared<platform::kit::SnackbarService>();
  std::shared_ptr<platform::FakeHaptics> haptics_ = std::make_shared<platform::FakeHaptics>();
  platform::ManualClock* clock_ = &r_.Clock();
  std::string mode_ = "party";
  std::vector<platform::kit::SnackbarMessage> shown_;
  std::uint64_t last_snackbar_id_ = 0;
  int failing_cards_ = 0;
};

}  // namespace cantivale::app
