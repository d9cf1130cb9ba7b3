// The screen on which a game is prepared: who plays (names and photos),
// which songs may come up (years, decades, tags), how many cards win and, in
// solo mode, how many mistakes are allowed. It never changes the page's
// GameSetup: it reports each edit as the edited copy, within the game's
// limits -- OnChanged for a committed edit, so the page can save the set-up
// and recount the matching songs (they come back as MatchingCount), OnTyping
// while a name is being typed, which the page only keeps.
//
//   b.Component<GameSetupScreen>({.Setup = setup_,
//                                 .Catalog = facets_,
//                                 .MatchingCount = matching_,
//                                 .OnChanged = Callback(&GamePage::SetupChangedAsync),  // takes the GameSetup
//                                 .OnPhoto = Callback(&GamePage::PickPhotoAsync),
//                                 .OnStart = Callback(&GamePage::StartAsync)});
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
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/game/decade_option.hpp"
#include "ui/game_setup.hpp"
#include "ui/player_entry.hpp"

namespace cantivale::ui {

struct GameSetupScreenParameters {
  // Must be set. Compared by address: the page makes a new set-up for every
  // change rather than editing the one it passed.
  std::shared_ptr<const GameSetup> Setup = {};
  // Absent while the catalogue loads or after a failure.
  std::optional<core::CatalogFacets> Catalog = {};
  // Why the catalogue did not load.
  core::Text CatalogError = {};
  // Songs matching the filters; absent while they are being counted.
  std::optional<int> MatchingCount = {};
  // The last count failed, so no count is coming: the hint says so.
  bool CountFailed = false;
  // The page is starting the game.
  bool Busy = false;
  // An edit was committed: the set-up as edited.
  platform::EventCallback<GameSetup> OnChanged = {};
  // A name is being typed: the set-up with the name so far.
  platform::EventCallback<GameSetup> OnTyping = {};
  // A new photo for the row of the id: true from the camera, false from the library.
  platform::EventCallback<std::pair<std::string, bool>> OnPhoto = {};
  // The photo of the row of the id is to go.
  platform::EventCallback<std::string> OnRemovePhoto = {};
  platform::EventCallback<> OnRetryCatalog = {};
  platform::EventCallback<> OnStart = {};
  platform::EventCallback<> OnBack = {};

  bool operator==(const GameSetupScreenParameters&) const = default;
};

class GameSetupScreen : public platform::ComponentOf<GameSetupScreenParameters> {
 public:
  // Longest name kept, in UTF-16 code units.
  static constexpr int MaxNameLength = 20;
  // Decades with fewer songs get no chip.
  static constexpr int DecadeChipMinSongs = 10;
  // Tags shown while the list is collapsed (selected ones beyond are added).
  static constexpr int CollapsedTagCount = 12;

  // The trimmed name, or a placeholder for a blank one.
  static std::string DisplayName(const PlayerEntry& entry);
  // The name that the row's buttons and its photo sheet go by: DisplayName,
  // numbered by the row's place when it is blank and other rows could be
  // blank too, so that no two rows go by one name.
  std::string RowName(const PlayerEntry& entry) const;
  // Valid players plus the target: songs a game needs at least.
  int RequiredSongs() const;
  bool CanStart() const;
  std::string StartHint() const;

  // Players card and game card.
  platform::Task<void> UpdateNameLive(const std::string& id, const std::string& text);
  platform::Task<void> CommitName(const std::string& id, const std::string& text);
  platform::Task<void> AddPlayer();
  platform::Task<void> RemovePlayer(const std::string& id);
  platform::Task<void> ChangeTargetCards(int delta);
  platform::Task<void> ChangeMaxMistakes(int delta);
  void OpenPhotoSheet(std::string id);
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

  bool ShowAllTags() const { return show_all_tags_; }

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  bool IsParty() const { return Setup->Mode == core::GameMode::Party; }
  // The row whose photo sheet is open, or nullptr.
  const PlayerEntry* PhotoSheetPlayer() const;
  // Reports the set-up with the edit made to a copy.
  template <class Callback, class Edit>
  auto Report(const Callback& callback, Edit edit) const {
    GameSetup next = *Setup;
    edit(next);
    return callback.InvokeAsync(std::move(next));
  }
  void RenderHeader(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPlayersCard(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPlayerRow(platform::RenderBuilder& b, const PlayerEntry& entry, bool removable,
                       platform::CallSite site = {});
  void RenderSongsCard(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderCatalogState(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderYearGroup(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderYearSelect(platform::RenderBuilder& b, std::string_view label, std::optional<int> value,
                        const std::vector<int>& years, platform::EventCallback<std::string> on_change);
  void RenderTagGroup(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderGameCard(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderFooter(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPhotoSheet(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPhotoSheetContent(platform::RenderBuilder& b, const PlayerEntry& entry, platform::CallSite site = {});

  // The id of the row whose photo sheet is open.
  std::optional<std::string> photo_sheet_row_;
  bool show_all_tags_ = false;
};

}  // namespace cantivale::ui
