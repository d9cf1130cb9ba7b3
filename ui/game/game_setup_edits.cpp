// The players card, the game card and the start rule of the set-up screen.
#include "ui/game/game_setup_screen.hpp"

#include <algorithm>

#include "core/game_session.hpp"
#include "core/text.hpp"
#include "platform/async/task.hpp"
#include "ui/game/game_texts.hpp"

namespace cantivale::ui {

namespace {

std::string CutName(const std::string& text) { return core::TruncateUtf16(text, GameSetupScreen::MaxNameLength); }

platform::Task<void> Nothing() { co_return; }

}  // namespace

std::string GameSetupScreen::DisplayName(const PlayerEntry& entry) {
  if (core::IsNullOrWhiteSpace(entry.Name)) return std::string(texts::BlankName);
  return core::Trim(*entry.Name);
}

std::string GameSetupScreen::RowName(const PlayerEntry& entry) const {
  const auto& rows = Setup->Players;
  if (!core::IsNullOrWhiteSpace(entry.Name) || rows.size() < 2) return DisplayName(entry);
  const auto place =
      std::find_if(rows.begin(), rows.end(), [&](const PlayerEntry& row) { return row.Id == entry.Id; });
  return std::string(texts::BlankName) + std::string(texts::Space) + std::to_string(place - rows.begin() + 1);
}

int GameSetupScreen::RequiredSongs() const { return Setup->ValidPlayerCount() + Setup->TargetCards; }

bool GameSetupScreen::CanStart() const {
  return !Busy && Catalog.has_value() && !Setup->ValidationMessage() &&
         (!MatchingCount || Setup->ValidPlayerCount() < *MatchingCount);
}

std::string GameSetupScreen::StartHint() const {
  if (auto message = Setup->ValidationMessage()) return *message;
  // Without the catalogue the start waits for it, whatever a count says.
  if (!Catalog) return std::string(CatalogError ? texts::CatalogMissing : texts::LoadingCatalog);
  if (!MatchingCount) return std::string(CountFailed ? texts::CountUnavailable : texts::CountingSongs);
  if (*MatchingCount <= Setup->ValidPlayerCount()) return std::string(texts::TooFewSongs);
  if (RequiredSongs() > *MatchingCount) return std::to_string(*MatchingCount) + std::string(texts::MaybeTooFewSongs);
  return texts::GroupedNumber(*MatchingCount) + std::string(texts::MatchingSongs);
}

platform::Task<void> GameSetupScreen::UpdateNameLive(const std::string& id, const std::string& text) {
  return Report(OnTyping, [&](GameSetup& next) {
    if (auto* row = next.FindPlayer(id)) row->Name = CutName(text);
  });
}

platform::Task<void> GameSetupScreen::CommitName(const std::string& id, const std::string& text) {
  // Trimmed before it is cut, so leading blanks never cost a letter.
  return Report(OnChanged, [&](GameSetup& next) {
    if (auto* row = next.FindPlayer(id)) row->Name = CutName(core::Trim(text));
  });
}

platform::Task<void> GameSetupScreen::AddPlayer() {
  // A second tap that reaches the page before the button disappears must not
  // add a row beyond the most a game can seat.
  if (std::ssize(Setup->Players) >= Setup->MaxPlayers()) return Nothing();
  return Report(OnChanged, [](GameSetup& next) { next.Players.emplace_back(); });
}

platform::Task<void> GameSetupScreen::RemovePlayer(const std::string& id) {
  return Report(OnChanged, [&](GameSetup& next) {
    std::erase_if(next.Players, [&](const PlayerEntry& row) { return row.Id == id; });
  });
}

platform::Task<void> GameSetupScreen::ChangeTargetCards(int delta) {
  return Report(OnChanged, [delta](GameSetup& next) {
    next.TargetCards = std::clamp(next.TargetCards + delta, core::GameSession::FewestTargetCards,
                                  core::GameSession::MostTargetCards);
  });
}

platform::Task<void> GameSetupScreen::ChangeMaxMistakes(int delta) {
  return Report(OnChanged, [delta](GameSetup& next) {
    const int m = next.MaxMistakes;
    constexpr int most = core::GameSession::MostMistakes;
    // 1, 2, ... 10, then no limit (0); from no limit the minus step goes back to 10.
    if (m <= 0) {
      next.MaxMistakes = delta < 0 ? most : 0;
    } else if (delta > 0) {
      next.MaxMistakes = m >= most ? 0 : m + delta;
    } else {
      next.MaxMistakes = std::max(m + delta, 1);
    }
  });
}

void GameSetupScreen::OpenPhotoSheet(std::string id) { photo_sheet_row_ = std::move(id); }

const PlayerEntry* GameSetupScreen::PhotoSheetPlayer() const {
  if (!photo_sheet_row_) return nullptr;
  for (const auto& row : Setup->Players) {
    if (row.Id == photo_sheet_row_) return &row;
  }
  return nullptr;
}

// A second tap on a sheet button that has just closed the sheet finds no row
// and asks the page for nothing.
platform::Task<void> GameSetupScreen::PickPhotoAsync(bool from_camera) {
  auto id = std::exchange(photo_sheet_row_, std::nullopt);
  if (!id) return Nothing();
  return OnPhoto.InvokeAsync({std::move(*id), from_camera});
}

platform::Task<void> GameSetupScreen::RemovePhotoAsync() {
  auto id = std::exchange(photo_sheet_row_, std::nullopt);
  if (!id) return Nothing();
  return OnRemovePhoto.InvokeAsync(std::move(*id));
}

}  // namespace cantivale::ui
