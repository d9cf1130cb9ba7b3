/*
 * Builds the world the game page's tests run in and carries out their taps, waits and readings.
 * The constructor starts the backend, registers the fakes, takes the stores from the same provider
 * the page uses and begins to collect snackbars; the destructor removes the page before it stops
 * the backend. Actions look their elements up in the current render, and the waits drive the
 * renderer's loop together with its manual clock. Tests can play through the set-up or put a
 * prepared session straight into the store.
 */
#include "tests/integration/game_page_fixture.hpp"

#include "app/pages/game/game_page.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/app_settings.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/loop_pump.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/integration/screen_buttons.hpp"

namespace cantivale::app {

fake_backend::FakeBackendOptions GamePageTest::BackendOptions(int pending_polls) {
  fake_backend::FakeBackendOptions options;
  options.ClientKey = AppConfig::ClientKey();
  options.PendingPolls = pending_polls;
  return options;
}

GamePageTest::GamePageTest(int pending_polls) : backend_(BackendOptions(pending_polls)) {
  backend_.Start();
  auto& services = r_.Services();
  services.AddInstance<IAdService>(ads_);
  // The lambda reads start_page_ when the store asks, not now, so a test can still change it after
  // construction. A request with another upper bound than PageCount gets 0.
  services.AddSingleton<GameStore>([this](platform::ServiceProvider& sp) {
    return std::make_shared<GameStore>(sp.GetRequiredService<ApiClient>(),
                                       [this](int upper) { return upper == GameStore::PageCount ? start_page_ : 0; });
  });
  auto& provider = r_.ComponentServices();
  store_ = provider.GetRequiredService<GameStore>();
  players_ = provider.GetRequiredService<PlayerStore>();
  settings_ = provider.GetRequiredService<AppSettings>();
  snackbar_ = provider.GetRequiredService<platform::kit::SnackbarService>();
  settings_->SetSelectedServiceKey(std::string("spotify"));
  // Every link opens, in the service's app.
  services_.launcher->Accept("");
  snackbar_->Subscribe([this] {
    for (const auto& message : snackbar_->Messages()) {
      // A message may still be listed when a later change is announced, so those up to the last
      // seen id are passed over. With 4 seen and 4 and 5 listed, just 5 is added. Clearing shown_
      // does not bring old messages back.
      if (message.Id > last_snackbar_id_) shown_.push_back(message);
      last_snackbar_id_ = std::max(last_snackbar_id_, message.Id);
    }
  });
}

namespace {

// What the app shows while the game page is not open.
class Elsewhere : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder&) override {}
};

}  // namespace

GamePageTest::~GamePageTest() {
  // Nothing of the page may outlive the backend and the services.
  r_.Render<Elsewhere>();
  Settle();
  backend_.Stop();
}

void GamePageTest::Open(std::string mode) {
  mode_ = std::move(mode);
  r_.Render<GamePage>({.Mode = mode_});
  Settle();
}

// The other component in between makes the page start anew even for the same mode. The store is
// untouched, so a game in it can be resumed.
void GamePageTest::Reopen(std::string mode) {
  r_.Render<Elsewhere>();
  Open(std::move(mode));
}

bool GamePageTest::ShowsButton(std::string_view label) const { return testing::FindButton(r_, label).has_value(); }

platform::RenderedElement GamePageTest::Button(std::string_view label) const {
  if (auto button = testing::FindButton(r_, label)) return *button;
  // The exception ends the test at the tap that found no button, with the label in the message.
  throw std::runtime_error("no button " + std::string(label));
}

void GamePageTest::Tap(std::string_view label) { r_.Click(Button(label)); }

void GamePageTest::TapTwice(std::string_view label) { r_.ClickTwice(Button(label)); }

bool GamePageTest::Back() {
  bool passed = platform::RunTask(r_.Loop(), r_.Navigation().HistoryMovedAsync("http://localhost/"));
  r_.RunUntilIdle();
  return passed;
}

void GamePageTest::TypeName(std::size_t row, const std::string& name, bool commit) {
  r_.Input(r_.FindAll("li.setup-player input").at(row), name);
  // The field is looked up again because the typing may have rendered the row anew.
  if (commit) r_.Change(r_.FindAll("li.setup-player input").at(row), name);
}

// Rows are added but not removed: rows beyond the given names keep what they hold.
void GamePageTest::NameRows(const std::vector<std::string>& names) {
  while (r_.FindAll("li.setup-player").size() < names.size()) Tap("Add player");
  for (std::size_t i = 0; i < names.size(); ++i) TypeName(i, names[i]);
}

void GamePageTest::ChooseYears(const std::string& from, const std::string& to) {
  r_.Change(r_.FindAll("select.year-select").at(0), from);
  r_.Change(r_.FindAll("select.year-select").at(1), to);
}

void GamePageTest::StartGame(const std::vector<std::string>& names, int target_cards) {
  NameRows(names);
  // Both loops count from 10 and expect the stepper to stand there. A target of 7 taps three times
  // here and not at all in the next loop; a saved target other than 10 would shift the result.
  for (int target = 10; target > target_cards; --target) Tap("Fewer cards to win");
  for (int target = 10; target < target_cards; ++target) Tap("More cards to win");
  Settle();
  Tap("Start game");
  RunUntil([&] { return ShowsTurnStart(); }, "the first turn");
}

void GamePageTest::StartLowGame(const std::vector<std::string>& names) {
  // Must be set before the start, which is when the store picks its first page.
  start_page_ = 1;
  store_->Reset();
  Reopen(names.size() == 1 ? "solo" : "party");
  ChooseYears("1950", "1969");
  StartGame(names);
}

void GamePageTest::Draw() {
  Tap("Play the song");
  // Accepting the results too ends the wait as soon as the game is over, and the assertion below
  // then reports it without the full timeout.
  RunUntil([&] { return ShowsPlacing() || ShowsResults(); }, "the song to play");
  ASSERT_TRUE(ShowsPlacing());
}

// GapFor gives -1 when no gap fits. The cast turns that into a huge index, so at() throws and no
// wrong button is clicked.
void GamePageTest::Place(bool correct) {
  r_.Click(r_.FindAll("button.timeline-gap-button").at(static_cast<std::size_t>(GapFor(correct))));
  Tap("Place the card here");
}

void GamePageTest::RunUntil(const std::function<bool()>& done, std::string_view what) {
  if (!platform::LoopPump(r_.Loop(), clock_).Until(done, std::chrono::seconds(30))) {
    // Not fatal: the caller goes on after a timeout, so its later checks may fail as well.
    ADD_FAILURE() << "timed out waiting for " << what;
  }
  r_.RunUntilIdle();
}

void GamePageTest::Settle() {
  r_.RunUntilIdle();
  platform::LoopPump(r_.Loop(), clock_).UntilQuiet();
  r_.RunUntilIdle();
}

void GamePageTest::UseGame(core::GameMode mode, const std::vector<std::string>& names,
                           const std::vector<core::SongCard>& cards, int target_cards, int max_mistakes) {
  std::vector<std::shared_ptr<core::Player>> players;
  for (const auto& name : names) players.push_back(std::make_shared<core::Player>("id-" + name, name, std::nullopt));
  auto game = std::make_shared<core::GameSession>(mode, players, target_cards, max_mistakes);
  // The cards go in before the start because the start deals from them. Two players and four cards
  // leave two to draw.
  game->EnqueueSongs(cards);
  ASSERT_TRUE(game->TryStart());
  store_->SetSession(game);
}

core::SongCard GamePageTest::CatalogCard(std::size_t index) const {
  const auto& song = backend_.GetCatalog().Songs().at(index);
  return core::SongCard{song.Card, core::Song{song.Id, song.Artist, song.Title, song.Year, song.Extra}};
}

core::SongCard GamePageTest::FailingCard() {
  core::Guid id{};
  // The last byte counts up, so the songs differ although they share one failing code. The ids
  // repeat after 256 calls.
  id.data[0] = 0xfa;
  id.data[15] = static_cast<std::uint8_t>(++failing_cards_);
  return core::SongCard{backend_.GetCatalog().Failures().front().Code,
                        core::Song{id, "Nobody", "Withdrawn", 1990, std::nullopt}};
}

// Returns the first gap whose verdict equals the wanted one, or -1. A timeline of n cards has n +
// 1 gaps, so two cards give the gaps 0, 1 and 2. It needs a session with a current song whose year
// is known.
int GamePageTest::GapFor(bool correct) const {
  const auto& game = *store_->Session();
  std::vector<int> years;
  for (const auto& card : game.CurrentPlayer()->Cards()) years.push_back(card.Year);
  int year = *game.CurrentSong()->Song->Year;
  for (int gap = 0; gap <= static_cast<int>(years.size()); ++gap) {
    if (core::GameSession::IsCorrectPlacement(years, year, gap) == correct) return gap;
  }
  return -1;
}

std::size_t GamePageTest::Requests(std::string_view target_prefix) const {
  std::size_t count = 0;
  for (const auto& request : backend_.RequestLog()) count += request.Target.starts_with(target_prefix) ? 1 : 0;
  return count;
}

std::size_t GamePageTest::ResolvePosts(std::string_view code) const {
  std::size_t count = 0;
  for (const auto& request : backend_.RequestLog()) {
    bool resolve = request.Target == ApiClient::ResolvePath;
    // Looks for the code anywhere in the body, so a code contained in a longer one would be
    // counted for both.
    count += resolve && request.Body.find(code) != std::string::npos ? 1 : 0;
  }
  return count;
}

std::vector<std::string> GamePageTest::Opens() const {
  std::vector<std::string> opens;
  for (const auto& call : services_.launcher->Calls()) {
    if (call.starts_with("open ")) opens.push_back(call);
  }
  return opens;
}

std::vector<std::string> GamePageTest::Snackbars(Severity severity) const {
  std::vector<std::string> texts;
  for (const auto& message : shown_) {
    if (message.Severity == severity) texts.push_back(message.Text);
  }
  return texts;
}

}  // namespace cantivale::app
