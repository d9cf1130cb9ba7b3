// The cards of the set-up screen (players, songs, game): a section with a
// heading. The caller writes the card's content and closes the section.
//
//   OpenSetupCard(b, "Players");
//   ...
//   b.CloseElement();
#pragma once

#include <string_view>

namespace cantivale::platform {
class RenderBuilder;
}

namespace cantivale::ui {

void OpenSetupCard(platform::RenderBuilder& b, std::string_view heading);

}  // namespace cantivale::ui
