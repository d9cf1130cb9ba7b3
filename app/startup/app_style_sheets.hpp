// The style sheets of the app's components, which the app hands to the host
// that shows its pages: the component kit's, the theme's, and the card
// mode's, game mode's and settings page's own.
//
//   app.StyleSheets = AppStyleSheets();
#pragma once

#include <filesystem>
#include <vector>

namespace cantivale::app {

// In the order the page applies them: the kit first, so the app's rules win.
// They lie in style_sheets/ beside the app library, where the build puts them.
std::vector<std::filesystem::path> AppStyleSheets();

}  // namespace cantivale::app
