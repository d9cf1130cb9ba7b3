// A set-up screen rendered over a GameSetup with a loaded catalogue, inside a
// host that keeps the set-up each edit reports, as the game page does, and
// renders the screen again with it. Counts the callbacks.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"
#include "ui/game/game_setup_screen.hpp"

namespace cantivale::ui::test_support {

// Tests write to the public members, call Show and read the results back from the same members.
// Edits made by the screen come back through Host, which replaces setup as a whole, while a direct
// change to a member reaches the screen with the next render.
class GameSetupFixture {
 public:
  GameSetupFixture() {
    catalog.MinYear = 1950;
    catalog.MaxYear = 2023;
    catalog.Tags = core::MakeList<core::TagCount>();
    catalog.Decades = core::MakeList<core::DecadeCount>();
  }

  // Appends a row; returns its id.
  std::string AddRow(std::string name) {
    PlayerEntry entry;
    entry.Name = std::move(name);
    setup.Players.push_back(entry);
    // push_back stores a copy with the same id, so the local entry can still supply it.
    return *entry.Id;
  }
  // The id must belong to an existing row, as the lookup result is dereferenced unchecked. Fetch
  // the row again after an edit, because the callbacks replace the whole set-up.
  PlayerEntry& Row(const std::string& id) { return *setup.FindPlayer(id); }

  GameSetupScreen& Show() {
    r.Render<Host>({.Fixture = this});
    return r.FindComponent<GameSetupScreen>();
  }

  platform::TestRenderer r;
  GameSetup setup;
  core::CatalogFacets catalog;
  bool catalog_loaded = true;
  core::Text catalog_error;
  std::optional<int> matching;
  bool count_failed = false;
  bool busy = false;
  // Counts OnChanged alone. OnTyping stores the set-up too but leaves this number as it is, so a
  // test can tell typing from a committed edit.
  int changes = 0;
  int retries = 0;
  std::vector<std::pair<std::string, bool>> photo_requests;
  std::vector<std::string> removed_photos;

 private:
  struct HostParameters {
    GameSetupFixture* Fixture = nullptr;

    // Compares just the pointer, so equal parameters do not mean that the fixture's data is
    // unchanged.
    bool operator==(const HostParameters&) const = default;
  };

  class Host : public platform::ComponentOf<HostParameters> {
   protected:
    void Render(platform::RenderBuilder& b) override {
      // The fixture is read at render time and setup is copied into a new const object, so later
      // edits to it cannot alter what the screen was given.
      auto& f = *Fixture;
      b.Component<GameSetupScreen>(
          {.Setup = std::make_shared<const GameSetup>(f.setup),
           .Catalog = f.catalog_loaded ? std::optional(f.catalog) : std::nullopt,
           .CatalogError = f.catalog_error,
           .MatchingCount = f.matching,
           .CountFailed = f.count_failed,
           .Busy = f.busy,
           .OnChanged = Callback([](Host& self, GameSetup next) {
             ++self.Fixture->changes;
             self.Fixture->setup = std::move(next);
           }),
           .OnTyping = Callback([](Host& self, GameSetup next) { self.Fixture->setup = std::move(next); }),
           .OnPhoto = Callback([](Host& self, std::pair<std::string, bool> request) {
             self.Fixture->photo_requests.push_back(request);
           }),
           .OnRemovePhoto =
               Callback([](Host& self, std::string row_id) { self.Fixture->removed_photos.push_back(row_id); }),
           .OnRetryCatalog = Callback([](Host& self) { ++self.Fixture->retries; })});
    }
  };
};

}  // namespace cantivale::ui::test_support
