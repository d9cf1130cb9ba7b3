#include "tests/integration/game_page_fixture.hpp"

#include <stdlib.h>

#include <boost/asio/co_spawn.hpp>

#include "core/service_catalog.hpp"
#include "platform/native/haptics.hpp"
#include "platform/native/http_client.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/time/system_clock.hpp"

namespace cantivale::app {

namespace {

std::filesystem::path NewTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cantivale-game-page-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

fake_backend::FakeBackendOptions GamePageTest::BackendOptions(int pending_polls) {
  fake_backend::FakeBackendOptions options;
  options.ClientKey = AppConfig::ClientKey();
  options.PendingPolls = pending_polls;
  return options;
}

GamePageTest::GamePageTest(int pending_polls) : backend_(BackendOptions(pending_polls)), app_data_(NewTemporaryFolder()) {
  backend_.Start();
  settings_ = std::make_shared<AppSettings>(preferences_, secure_, backend_.BaseAddress());
  settings_->SetSelectedServiceKey(std::string("spotify"));
  // The device token's expiry is the fake backend's real time.
  auto clock = std::make_shared<platform::SystemClock>();
  api_ = std::make_shared<ApiClient>(std::make_shared<platform::HttpClient>(clock), settings_,
                                     std::make_shared<platform::FakeAppInfo>(), clock);
  store_ = std::make_shared<GameStore>(api_, [this](int upper) { return upper == GameStore::PageCount ? start_page_ : 0; });
  players_ = std::make_shared<PlayerStore>(preferences_, picker_, app_data_);
  std::vector<std::shared_ptr<IMusicServiceProvider>> providers;
  for (const auto& service : *core::ServiceCatalog::Items()) {
    if (service.Key == PlaybackCoordinator::PreviewKey) continue;
    providers_.push_back(std::make_shared<testing::FakeMusicProvider>(*service.Key));
    providers.push_back(providers_.back());
  }
  playback_ = std::make_shared<PlaybackCoordinator>(providers, settings_, api_,
                                                    std::make_shared<PreviewPlayer>(audio_, audio_));
  auto& services = r_.Services();
  services.AddInstance(api_);
  services.AddInstance(store_);
  services.AddInstance(players_);
  services.AddInstance(playback_);
  services.AddInstance<IAdService>(ads_);
  services.AddInstance(handoff_);
  services.AddInstance(snackbar_);
  services.AddInstance<platform::IHaptics>(haptics_);
  services.AddInstance<platform::IMediaPicker>(picker_);
  snackbar_->Subscribe([this] {
    for (const auto& message : snackbar_->Messages()) {
      if (message.Id > last_snackbar_id_) shown_.push_back(message);
      last_snackbar_id_ = std::max(last_snackbar_id_, message.Id);
    }
  });
}

GamePageTest::~GamePageTest() {
  backend_.Stop();
  std::error_code ignored;
  std::filesystem::remove_all(app_data_, ignored);
}

GamePage& GamePageTest::Open(std::string mode) {
  mode_ = std::move(mode);
  auto& page = r_.Render<GamePage>([&](GamePage& p) { p.Mode = mode_; });
  RunUntil([&] { return (page.Catalog() && page.MatchingCount()) || page.CatalogError(); });
  return page;
}

namespace {

// What the app shows while the game page is not open.
class Elsewhere : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder&) override {}
};

}  // namespace

GamePage& GamePageTest::Reopen(std::string mode) {
  r_.Render<Elsewhere>();
  return Open(std::move(mode));
}

GamePage& GamePageTest::Page() { return r_.SetParametersAndRender<GamePage>([&](GamePage& p) { p.Mode = mode_; }); }

void GamePageTest::Rerender() { Page(); }

void GamePageTest::Start(platform::Task<void> task) {
  boost::asio::co_spawn(r_.Loop(), std::move(task), [](std::exception_ptr error) {
    if (error) std::rethrow_exception(error);
  });
}

void GamePageTest::Run(platform::Task<void> task) {
  bool done = false;
  std::exception_ptr failure;
  boost::asio::co_spawn(r_.Loop(), std::move(task), [&](std::exception_ptr error) {
    failure = error;
    done = true;
  });
  RunUntil([&] { return done; });
  if (failure) std::rethrow_exception(failure);
}

void GamePageTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto& loop = r_.Loop();
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the page never got there");
    loop.restart();
    if (loop.run_one_for(std::chrono::milliseconds(2)) == 0 && clock_->PendingDelays() > 0) clock_->Advance(step);
  }
  r_.RunUntilIdle();
}

void GamePageTest::Draw(GamePage& page) {
  Run(page.DrawNextSongAsync());
  ASSERT_EQ(page.View(), GameView::Playing);
  ASSERT_EQ(page.Phase(), ui::PlayPhase::Placing);
}

void GamePageTest::NameRows(const std::vector<std::string>& names) {
  auto& rows = Page().Setup()->Players;
  while (rows.size() < names.size()) rows.push_back(std::make_shared<ui::PlayerEntry>());
  for (std::size_t i = 0; i < names.size(); ++i) rows[i]->Name = names[i];
}

void GamePageTest::StartGame(const std::vector<std::string>& names, int target_cards, int max_mistakes) {
  NameRows(names);
  auto& page = Page();
  page.Setup()->TargetCards = target_cards;
  page.Setup()->MaxMistakes = max_mistakes;
  Run(page.StartGameAsync());
  ASSERT_EQ(Page().View(), GameView::TurnStart);
}

void GamePageTest::UseGame(bool solo, const std::vector<std::string>& names, const std::vector<core::SongCard>& cards,
                           int target_cards, int max_mistakes) {
  std::vector<std::shared_ptr<core::Player>> players;
  for (const auto& name : names) players.push_back(std::make_shared<core::Player>("id-" + name, name, std::nullopt));
  auto game = std::make_shared<core::GameSession>(solo ? core::GameMode::Solo : core::GameMode::Party, players,
                                                  target_cards, max_mistakes);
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
  id.data[0] = 0xfa;
  id.data[15] = static_cast<std::uint8_t>(++failing_cards_);
  return core::SongCard{backend_.GetCatalog().Failures().front().Code,
                        core::Song{id, "Nobody", "Withdrawn", 1990, std::nullopt}};
}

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
    count += resolve && request.Body.find(code) != std::string::npos ? 1 : 0;
  }
  return count;
}

std::vector<std::string> GamePageTest::Snackbars(Severity severity) const {
  std::vector<std::string> texts;
  for (const auto& message : shown_) {
    if (message.Severity == severity) texts.push_back(message.Text);
  }
  return texts;
}

}  // namespace cantivale::app
