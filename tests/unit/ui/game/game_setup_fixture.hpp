// A set-up screen rendered over a GameSetup with a loaded catalogue, inside a
// host that keeps the set-up each edit reports, as the game page does, and
// renders the screen again with it. Counts the callbacks.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/runtime/render_builder.hpp"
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

  // Appends a row; returns its id.
  std::string AddRow(std::string name) {
    PlayerEntry entry;
    entry.Name = std::move(name);
    setup.Players.push_back(entry);
    return *entry.Id;
  }
  PlayerEntry& Row(const std::string& id) { return *setup.FindPlayer(id); }

  GameSetupScreen& Show() {
    r.Render<Host>([this](Host& h) { h.Fixture = this; });
    return *shown_screen;
  }

  platform::TestRenderer r;
  GameSetup setup;
  core::CatalogFacets catalog;
  bool catalog_loaded = true;
  core::Text catalog_error;
  std::optional<int> matching;
  bool count_failed = false;
  bool busy = false;
  int changes = 0;
  int retries = 0;
  std::vector<std::pair<std::string, bool>> photo_requests;
  std::vector<std::string> removed_photos;
  GameSetupScreen* shown_screen = nullptr;

 private:
  class Host : public platform::ComponentBase {
   public:
    GameSetupFixture* Fixture = nullptr;
    static constexpr auto Parameters() { return std::tuple(&Host::Fixture); }

   protected:
    void Render(platform::RenderBuilder& b) override {
      auto& f = *Fixture;
      b.Component<GameSetupScreen>([&](GameSetupScreen& s) {
        f.shown_screen = &s;
        s.Setup = std::make_shared<const GameSetup>(f.setup);
        s.Catalog = f.catalog_loaded ? std::optional(f.catalog) : std::nullopt;
        s.CatalogError = f.catalog_error;
        s.MatchingCount = f.matching;
        s.CountFailed = f.count_failed;
        s.Busy = f.busy;
        s.OnChanged = Callback([](Host& self, GameSetup next) {
          ++self.Fixture->changes;
          self.Fixture->setup = std::move(next);
        });
        s.OnTyping = Callback([](Host& self, GameSetup next) { self.Fixture->setup = std::move(next); });
        s.OnPhoto = Callback([](Host& self, std::pair<std::string, bool> request) {
          self.Fixture->photo_requests.push_back(request);
        });
        s.OnRemovePhoto =
            Callback([](Host& self, std::string row_id) { self.Fixture->removed_photos.push_back(row_id); });
        s.OnRetryCatalog = Callback([](Host& self) { ++self.Fixture->retries; });
      });
    }
  };
};

}  // namespace cantivale::ui::test_support
