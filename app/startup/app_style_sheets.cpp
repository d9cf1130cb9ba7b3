#include "app/startup/app_style_sheets.hpp"

namespace cantivale::app {

std::vector<std::filesystem::path> AppStyleSheets() {
  const std::filesystem::path root = CANTIVALE_SOURCE_DIR;
  return {root / "platform/kit/kit.css", root / "ui/app_theme.css", root / "ui/game/game_screens.css",
          root / "app/pages/settings/settings_page.css", root / "ui/card/card.css"};
}

}  // namespace cantivale::app
