/*
 * Plays the owner of a game set-up: it builds the starting party, passes it to the set-up screen
 * and takes edited copies back through callbacks. setup_ points to a constant value that Keep
 * replaces as a whole, so an edit means copy, change, Keep. A reported change also refreshes the
 * song count, which is derived from the filters.
 */
#include "tests/e2e/pages/game_setup_page.hpp"

#include "platform/native/stored_file_addresses.hpp"
#include "platform/runtime/render_builder.hpp"
#include "tests/e2e/pages/game_test_data.hpp"
#include "ui/game/game_setup_screen.hpp"

namespace cantivale::e2e {

namespace {

void Line(platform::RenderBuilder& b, platform::FixedName id, const std::string& text) {
  b.OpenElement("p");
  b.Attribute("id", id.View());
  b.Text(text);
  b.CloseElement();
}

}  // namespace

void GameSetupPage::OnInitialized() {
  // Heavy is tested first, so it sets the party to ten even when Solo is also true.
  const int players = Heavy ? 10 : Solo ? 1 : 3;
  catalog_ = TestCatalog(Heavy ? 60 : 20);
  ui::GameSetup setup;
  if (Solo) {
    setup.Mode = core::GameMode::Solo;
    setup.MaxMistakes = 3;
  }
  const auto photos = Services().GetRequiredService<platform::IStoredFileAddresses>();
  for (int i = 0; i < players; ++i) {
    ui::PlayerEntry entry;
    entry.Name = "Player " + std::to_string(i + 1);
    if (Heavy) {
      entry.PhotoFile = "photo-" + std::to_string(i) + ".jpg";
      entry.PhotoUrl = TestPhotoUrl(*photos, i, 35 * 1024);
    }
    setup.Players.push_back(std::move(entry));
  }
  // Recount reads setup_, so Keep has to come first.
  Keep(std::move(setup));
  Recount();
}

void GameSetupPage::Keep(ui::GameSetup setup) { setup_ = std::make_shared<const ui::GameSetup>(std::move(setup)); }

void GameSetupPage::SetPhoto(const std::string& row_id, core::Text file, core::Text url) {
  ui::GameSetup setup = *setup_;
  // An unknown row id leaves the players as they were; passing nullopt for both values clears the
  // photo.
  if (auto* row = setup.FindPlayer(row_id)) {
    row->PhotoFile = std::move(file);
    row->PhotoUrl = std::move(url);
  }
  Keep(std::move(setup));
}

// A stand-in for the backend's count: fewer songs for a narrower range or more tags.
void GameSetupPage::Recount() {
  // Open ends count as 1957 and 2024: 68 years give 408 songs, and three tags bring that to 378.
  // One year with one tag would give 6 - 10, so the result is held at 0.
  const int from = setup_->YearFrom.value_or(1957);
  const int to = setup_->YearTo.value_or(2024);
  matching_ = std::max(0, (to - from + 1) * 6 - static_cast<int>(setup_->Tags.size()) * 10);
}

void GameSetupPage::Render(platform::RenderBuilder& b) {
  b.Component<ui::GameSetupScreen>(
      {.Setup = setup_,
       .Catalog = catalog_,
       .MatchingCount = matching_,
       .OnChanged = Callback([](GameSetupPage& self, ui::GameSetup setup) {
         // Only this callback recounts; typing keeps the text but leaves the count and the change
         // total alone.
         ++self.changes_;
         self.Keep(std::move(setup));
         self.Recount();
       }),
       .OnTyping = Callback([](GameSetupPage& self, ui::GameSetup setup) { self.Keep(std::move(setup)); }),
       .OnPhoto = Callback([](GameSetupPage& self, std::pair<std::string, bool> request) {
         // Raised before use, so the first request passes 1 to TestPhotoUrl and the second passes
         // 2.
         ++self.photo_requests_;
         auto& addresses = *self.Services().GetRequiredService<platform::IStoredFileAddresses>();
         self.SetPhoto(request.first, "new.jpg", TestPhotoUrl(addresses, self.photo_requests_, 600));
       }),
       .OnRemovePhoto = Callback(
           [](GameSetupPage& self, std::string row_id) { self.SetPhoto(row_id, std::nullopt, std::nullopt); }),
       .OnStart = Callback([](GameSetupPage& self) { ++self.starts_; })});
  Line(b, "changes", "Changes: " + std::to_string(changes_));
  Line(b, "photo-requests", "Photo requests: " + std::to_string(photo_requests_));
  Line(b, "starts", "Starts: " + std::to_string(starts_));
}

}  // namespace cantivale::e2e
