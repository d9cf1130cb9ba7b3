// The screen on which a game is prepared: who plays (names and photos),
// which songs may come up (years, decades, tags), how many cards win and, in
// solo mode, how many mistakes are allowed. It edits the page's GameSetup in
// place, within the screen's limits, and raises OnChanged after every
// committed edit -- never while a name is being typed -- so the page can save
// the set-up and recount the matching songs, which come back as MatchingCount.
//
//   b.Component<GameSetupScreen>([&](GameSetupScreen& s) {
//     s.Setup = setup_;
//     s.Catalog = facets_;
//     s.MatchingCount = matching_;
//     s.OnChanged = Callback(&GamePage::SetupChangedAsync);
//     s.OnPhoto = Callback(&GamePage::PickPhotoAsync);
//     s.OnStart = Callback(&GamePage::StartAsync);
//   });
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalog_facets.hpp"
#include "core/value_types.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/game/decade_option.hpp"
#include "ui/game_setup.hpp"
#include "ui/player_entry.hpp"

namespace cantivale::ui {

class GameSetupScreen : public platform::ComponentBase {
 public:
  // Must be set; edited in place.
  std::shared_ptr<GameSetup> Setup;
  // Absent while the catalogue loads or after a failure.
  std::optional<core::CatalogFacets> Catalog;
  // Why the catalogue did not load.
  core::Text CatalogError;
  // Songs matching the filters; absent while they are being counted.
  std::optional<int> MatchingCount;
  // The last count failed, so no count is coming: the hint says so.
  bool CountFailed = false;
  // The page is starting the game.
  bool Busy = false;
  // An edit was committed.
  platform::EventCallback<> OnChanged;
  // A new photo for the row: true from the camera, false from the library.
  platform::EventCallback<std::pair<std::shared_ptr<PlayerEntry>, bool>> OnPhoto;
  platform::EventCallback<std::shared_ptr<PlayerEntry>> OnRemovePhoto;
  platform::EventCallback<> OnRetryCatalog;
  platform::EventCallback<> OnStart;
  platform::EventCallback<> OnBack;

  // Longest name kept, in UTF-16 code units.
  static constexpr int MaxNameLength = 20;
  static constexpr int PartyMaxRows = 10;
  static constexpr int FewestTargetCards = 3;
  static constexpr int MostTargetCards = 30;
  static constexpr int MostMistakes = 10;
  // Decades with fewer songs get no chip.
  static constexpr int DecadeChipMinSongs = 10;
  // Tags shown while the list is collapsed (selected ones beyond are added).
  static constexpr int CollapsedTagCount = 12;

  // The trimmed name, or a placeholder for a blank one.
  static std::string DisplayName(const PlayerEntry& entry);
  // Valid players plus the target: songs a game needs at least.
  int RequiredSongs() const;
  bool CanStart() const;
  std::string StartHint() const;

  // Players card and game card.
  void UpdateNameLive(const std::shared_ptr<PlayerEntry>& entry, const std::string& text);
  platform::Task<void> CommitName(const std::shared_ptr<PlayerEntry>& entry, const std::string& text);
  platform::Task<void> AddPlayer();
  platform::Task<void> RemovePlayer(const std::shared_ptr<PlayerEntry>& entry);
  platform::Task<void> ChangeTargetCards(int delta);
  platform::Task<void> ChangeMaxMistakes(int delta);
  void OpenPhotoSheet(std::shared_ptr<PlayerEntry> entry);
  platform::Task<void> PickPhotoAsync(bool from_camera);
  platform::Task<void> RemovePhotoAsync();

  // Songs card.
  std::vector<int> Decades() const;
  std::vector<int> YearFromOptions() const;
  std::vector<int> YearToOptions() const;
  std::vector<DecadeOption> DecadeOptions() const;
  bool IsSelectedDecade(const DecadeOption& option) const;
  static std::string FormatOptionalYear(std::optional<int> year);
  std::vector<core::TagCount> VisibleTags() const;
  platform::Task<void> SetYearFrom(const std::string& text);
  platform::Task<void> SetYearTo(const std::string& text);
  platform::Task<void> SelectDecade(const DecadeOption& option);
  platform::Task<void> ToggleTag(const std::string& key);
  platform::Task<void> ClearTags();
  void ToggleShowAllTags();

  // The row whose photo sheet is open.
  const std::shared_ptr<PlayerEntry>& PhotoSheetPlayer() const { return photo_sheet_player_; }
  bool ShowAllTags() const { return show_all_tags_; }

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  bool IsParty() const { return Setup->Mode == 1; }
  void RenderHeader(platform::RenderBuilder& b);
  void RenderPlayersCard(platform::RenderBuilder& b);
  void RenderPlayerRow(platform::RenderBuilder& b, const std::shared_ptr<PlayerEntry>& entry, bool removable);
  void RenderSongsCard(platform::RenderBuilder& b);
  void RenderCatalogState(platform::RenderBuilder& b);
  void RenderYearGroup(platform::RenderBuilder& b);
  void RenderYearSelect(platform::RenderBuilder& b, std::string_view label, std::optional<int> value,
                        const std::vector<int>& years, platform::EventCallback<std::string> on_change);
  void RenderTagGroup(platform::RenderBuilder& b);
  void RenderGameCard(platform::RenderBuilder& b);
  void RenderFooter(platform::RenderBuilder& b);
  void RenderPhotoSheet(platform::RenderBuilder& b);
  void RenderPhotoSheetContent(platform::RenderBuilder& b, const PlayerEntry& entry);

  std::shared_ptr<PlayerEntry> photo_sheet_player_;
  bool show_all_tags_ = false;
};

}  // namespace cantivale::ui
