// The game page rendered by the test renderer over the app's real service
// registration: the backend client talks HTTP to the fake backend on
// loopback, the stores keep their files in a temporary folder, and the
// device services, the advertising service and the game store's random start
// page are fakes laid over it. Tests act as a player does -- they tap buttons
// by their visible names and read what the screens show. The fake backend
// answers in real time while the manual clock moves only when the page waits
// on it and nothing else is ready.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/players/player_store.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/task.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/integration/page_services.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"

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

  // Opens the page of the mode and waits until it has loaded what it shows.
  void Open(std::string mode = "party");
  // Leaves the page (it is disposed) and opens the mode again.
  void Reopen(std::string mode);

  // Acting as a player. Tap waits only for what the tap does at once.
  void Tap(std::string_view label);
  // A quick double tap: the second reaches the page before it shows what the first changed.
  void TapTwice(std::string_view label);
  // The back gesture; whether the page let it pass.
  bool Back();
  // Types into a row's name field, then leaves the field when commit is set.
  void TypeName(std::size_t row, const std::string& name, bool commit = true);
  // Names the set-up's rows, adding rows as needed.
  void NameRows(const std::vector<std::string>& names);
  // Chooses the year range in the set-up's selects.
  void ChooseYears(const std::string& from, const std::string& to);
  // Sets up a game of the named players from the catalogue and waits for its turn start.
  void StartGame(const std::vector<std::string>& names, int target_cards = 10);
  // Drops any game and starts one from the catalogue whose queue runs low at
  // once: 83 songs from the 1950s and 1960s fill two pages, and the game
  // starts on the second, so draws and skips refill.
  void StartLowGame(const std::vector<std::string>& names);
  // Draws for the current player and waits until the card can be placed.
  void Draw();
  // Chooses a right (or wrong) gap for the current song and places the card.
  void Place(bool correct);
  // Runs the loop until done holds (the clock moves on while the page waits
  // on it); fails the test with what was awaited otherwise.
  void RunUntil(const std::function<bool()>& done, std::string_view what);
  // Runs until no reply is on its way and no wait of the page is left.
  void Settle();

  // What the player sees.
  bool Shows(std::string_view selector) const { return !r_.FindAll(selector).empty(); }
  std::string Text(std::string_view selector) const { return r_.Find(selector).TextContent(); }
  bool ShowsButton(std::string_view label) const;
  platform::RenderedElement Button(std::string_view label) const;
  bool ShowsSetup() const { return Shows(".game-setup"); }
  bool ShowsTurnStart() const { return Shows(".turn-start"); }
  bool ShowsLoadingSong() const { return Shows(".play-screen") && ShowsButton("Skip, it does not play"); }
  bool ShowsPlacing() const { return Shows(".play-screen") && ShowsButton("Skip this song"); }
  bool ShowsResult() const { return Shows(".play-result"); }
  bool ShowsResults() const { return Shows(".game-over"); }
  bool ShowsDialog() const { return Shows("[role=dialog]"); }
  std::string Hint() const { return Text(".setup-hint"); }
  std::string Headline() const { return Text(".game-over-hero h1"); }

  // A running game in the store: the first cards are dealt, one to each
  // player in seat order, the others wait in the queue in order.
  void UseGame(core::GameMode mode, const std::vector<std::string>& names, const std::vector<core::SongCard>& cards,
               int target_cards = 10, int max_mistakes = 0);
  // The card of the catalogue's song at the index.
  core::SongCard CatalogCard(std::size_t index) const;
  // A card whose code the fake backend fails to resolve; each call a new song.
  core::SongCard FailingCard();
  // A gap of the current player's timeline that is right (or wrong) for the current song.
  int GapFor(bool correct) const;
  // The current song's id.
  core::Guid CurrentSongId() const { return Game()->CurrentSong()->Song->Id; }

  // Requests the backend received whose target begins with the prefix.
  std::size_t Requests(std::string_view target_prefix) const;
  // Resolve requests the backend received for the code.
  std::size_t ResolvePosts(std::string_view code) const;
  // Links the launcher was asked to open.
  std::vector<std::string> Opens() const;
  // Every snackbar message of the severity shown so far, oldest first.
  std::vector<std::string> Snackbars(Severity severity) const;
  std::shared_ptr<core::GameSession> Game() const { return store_->Session(); }

  static fake_backend::FakeBackendOptions BackendOptions(int pending_polls);

  fake_backend::FakeBackend backend_;
  platform::TestRenderer r_;
  testing::PageServices services_{r_, [this] { return backend_.BaseAddress(); }};
  // The first page of the ring that a start fetches.
  int start_page_ = 0;
  std::shared_ptr<RecordingAdService> ads_ = std::make_shared<RecordingAdService>();
  std::shared_ptr<platform::FakeHaptics> haptics_ = services_.haptics;
  std::shared_ptr<platform::FakeMediaPicker> picker_ = services_.picker;
  platform::ManualClock* clock_ = &r_.Clock();
  // The app's own services, as the page gets them.
  std::shared_ptr<GameStore> store_;
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<platform::kit::SnackbarService> snackbar_;
  std::string mode_ = "party";
  std::vector<platform::kit::SnackbarMessage> shown_;
  std::uint64_t last_snackbar_id_ = 0;
  int failing_cards_ = 0;
};

}  // namespace cantivale::app
