#include "app/startup/app_style_sheets.hpp"

#include <dlfcn.h>

namespace cantivale::app {

namespace {

// The build copies the style sheets beside the app library, so that a build
// runs without its source tree.
std::filesystem::path StyleSheetFolder() {
  Dl_info library{};
  if (::dladdr(reinterpret_cast<const void*>(&AppStyleSheets), &library) == 0 || library.dli_fname == nullptr) {
    return "style_sheets";
  }
  return std::filesystem::path(library.dli_fname).parent_path() / "style_sheets";
}

}  // namespace

std::vector<std::filesystem::path> AppStyleSheets() {
  const std::filesystem::path folder = StyleSheetFolder();
  return {folder / "kit.css", folder / "app_theme.css", folder / "game_screens.css", folder / "settings_page.css",
          folder / "card.css"};
}

}  // namespace cantivale::app
