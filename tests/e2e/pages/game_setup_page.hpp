// A test page for the set-up screen with fixed data and no backend: a party
// of three (with Solo, one player and a mistake limit; with Heavy, ten
// players with large photos and 60 tags), a loaded catalogue, a count that
// follows the filters, and lines that show how often each callback was raised.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/catalog_facets.hpp"
#include "platform/runtime/component_base.hpp"
#include "ui/game_setup.hpp"

namespace cantivale::e2e {

struct GameSetupPageParameters {
  bool Heavy = false;
  bool Solo = false;

  bool operator==(const GameSetupPageParameters&) const = default;
};

class GameSetupPage : public platform::ComponentOf<GameSetupPageParameters> {
 protected:
  void OnInitialized() override;
  void Render(platform::RenderBuilder& b) override;

 private:
  void Keep(ui::GameSetup setup);
  void SetPhoto(const std::string& row_id, core::Text file, core::Text url);
  void Recount();

  std::shared_ptr<const ui::GameSetup> setup_;
  core::CatalogFacets catalog_;
  std::optional<int> matching_;
  int changes_ = 0;
  int photo_requests_ = 0;
  int starts_ = 0;
};

}  // namespace cantivale::e2e
