// A set-up screen rendered over a GameSetup with a loaded catalogue, counting
// the callbacks it raises.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/test_renderer.hpp"
#include "ui/game/game_setup_screen.hpp"

namespace cantivale::ui::test_support {

class GameSetupFixture {
 public:
  GameSetupFixture() {
    catalog.MinYear = 1950;
    catalog.MaxYear = 2023;
    catalog.Tags = core::MakeList<core::TagCount>();
    catalog.Decades = core::MakeList<core::DecadeCount>();
  }

  std::shared_ptr<PlayerEntry> AddRow(std::string name) {
    auto entry = std::make_shared<PlayerEntry>();
    entry->Name = std::move(name);
    setup->Players.push_back(entry);
    return entry;
  }

  GameSetupScreen& Show() {
    return r.Render<GameSetupScreen>([this](GameSetupScreen& s) {
      s.Setup = setup;
      s.Catalog = catalog_loaded ? std::optional(catalog) : std::nullopt;
      s.CatalogError = catalog_error;
      s.MatchingCount = matching;
      s.CountFailed = count_failed;
      s.Busy = busy;
      s.OnChanged = platform::EventCallback<>([this] { ++changes; });
      s.OnPhoto = platform::EventCallback<std::pair<std::shared_ptr<PlayerEntry>, bool>>(
          [this](std::pair<std::shared_ptr<PlayerEntry>, bool> request) { photo_requests.push_back(request); });
      s.OnRemovePhoto = platform::EventCallback<std::shared_ptr<PlayerEntry>>(
          [this](std::shared_ptr<PlayerEntry> entry) { removed_photos.push_back(entry); });
      s.OnRetryCatalog = platform::EventCallback<>([this] { ++retries; });
    });
  }

  platform::TestRenderer r;
  std::shared_ptr<GameSetup> setup = std::make_shared<GameSetup>();
  core::CatalogFacets catalog;
  bool catalog_loaded = true;
  core::Text catalog_error;
  std::optional<int> matching;
  bool count_failed = false;
  bool busy = false;
  int changes = 0;
  int retries = 0;
  std::vector<std::pair<std::shared_ptr<PlayerEntry>, bool>> photo_requests;
  std::vector<std::shared_ptr<PlayerEntry>> removed_photos;
};

}  // namespace cantivale::ui::test_support
