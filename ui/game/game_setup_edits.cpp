// The players card, the game card and the start rule of the set-up screen.
#include "ui/game/game_setup_screen.hpp"

#include <algorithm>

#include "core/text.hpp"
#include "platform/async/task.hpp"
#include "ui/game/game_texts.hpp"

namespace cantivale::ui {

namespace {

std::string CutName(const std::string& text) { return core::TruncateUtf16(text, GameSetupScreen::MaxNameLength); }

int ValidCount(const GameSetup& setup) { return static_cast<int>(setup.ValidPlayers().size()); }

platform::Task<void> Nothing() { co_return; }

}  // namespace

std::string GameSetupScreen::DisplayName(const PlayerEntry& entry) {
  if (core::IsNullOrWhiteSpace(entry.Name)) return std::string(texts::BlankName);
  return core::Trim(*entry.Name);
}

int GameSetupScreen::RequiredSongs() const { return ValidCount(*Setup) + Setup->TargetCards; }

bool GameSetupScreen::CanStart() const {
  return !Busy && Catalog.has_value() && !Setup->ValidationMessage() &&
         (!MatchingCount || ValidCount(*Setup) < *MatchingCount);
}

std::string GameSetupScreen::StartHint() const {
  if (auto message = Setup->ValidationMessage()) return *message;
  if (!MatchingCount) return std::string(CountFailed ? texts::CountUnavailable : texts::CountingSongs);
  if (*MatchingCount <= ValidCount(*Setup)) return std::string(texts::TooFewSongs);
  if (RequiredSongs() > *MatchingCount) return std::to_string(*MatchingCount) + std::string(texts::MaybeTooFewSongs);
  return texts::GroupedNumber(*MatchingCount) + std::string(texts::MatchingSongs);
}

void GameSetupScreen::UpdateNameLive(const std::shared_ptr<PlayerEntry>& entry, const std::string& text) {
  entry->Name = CutName(text);
}

platform::Task<void> GameSetupScreen::CommitName(const std::shared_ptr<PlayerEntry>& entry, const std::string& text) {
  // Trimmed before it is cut, so leading blanks never cost a letter.
  entry->Name = CutName(core::Trim(text));
  return OnChanged.InvokeAsync();
}

platform::Task<void> GameSetupScreen::AddPlayer() {
  // A second tap that reaches the page before the button disappears must not
  // add a row beyond the most a game can seat.
  if (static_cast<int>(Setup->Players.size()) >= (IsParty() ? PartyMaxRows : 1)) return Nothing();
  Setup->Players.push_back(std::make_shared<PlayerEntry>());
  return OnChanged.InvokeAsync();
}

platform::Task<void> GameSetupScreen::RemovePlayer(const std::shared_ptr<PlayerEntry>& entry) {
  auto& players = Setup->Players;
  if (auto found = std::find(players.begin(), players.end(), entry); found != players.end()) players.erase(found);
  return OnChanged.InvokeAsync();
}

platform::Task<void> GameSetupScreen::ChangeTargetCards(int delta) {
  Setup->TargetCards = std::clamp(Setup->TargetCards + delta, FewestTargetCards, MostTargetCards);
  return OnChanged.InvokeAsync();
}

platform::Task<void> GameSetupScreen::ChangeMaxMistakes(int delta) {
  const int m = Setup->MaxMistakes;
  // 1, 2, ... 10, then no limit (0); from no limit the minus step goes back to 10.
  if (m <= 0) {
    Setup->MaxMistakes = delta < 0 ? MostMistakes : 0;
  } else if (delta > 0) {
    Setup->MaxMistakes = m >= MostMistakes ? 0 : m + delta;
  } else {
    Setup->MaxMistakes = std::max(m + delta, 1);
  }
  return OnChanged.InvokeAsync();
}

void GameSetupScreen::OpenPhotoSheet(std::shared_ptr<PlayerEntry> entry) { photo_sheet_player_ = std::move(entry); }

// A second tap on a sheet button that has just closed the sheet finds no row
// and asks the page for nothing.
platform::Task<void> GameSetupScreen::PickPhotoAsync(bool from_camera) {
  auto entry = std::exchange(photo_sheet_player_, nullptr);
  if (!entry) return Nothing();
  return OnPhoto.InvokeAsync({std::move(entry), from_camera});
}

platform::Task<void> GameSetupScreen::RemovePhotoAsync() {
  auto entry = std::exchange(photo_sheet_player_, nullptr);
  if (!entry) return Nothing();
  return OnRemovePhoto.InvokeAsync(std::move(entry));
}

}  // namespace cantivale::ui
