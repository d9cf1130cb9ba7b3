/*
 * Walks the page's buttons in order and returns the first that matches the label by any of four
 * tests, three of them exact and one a substring search.
 */
#include "tests/integration/screen_buttons.hpp"

#include <string>

namespace cantivale::app::testing {

namespace {

bool HasPartNamed(const platform::RenderedElement& button, std::string_view part, std::string_view label) {
  for (const auto& inner : button.FindAll(part)) {
    if (inner.TextContent() == label) return true;
  }
  return false;
}

}  // namespace

std::optional<platform::RenderedElement> FindButton(const platform::TestRenderer& r, std::string_view label) {
  for (auto& button : r.FindAll("button")) {
    // Only an option row may match by part of its text; for other buttons, "Start" must not find
    // "Start game".
    if (button.TextContent() == label || button.GetAttribute("aria-label") == label ||
        HasPartNamed(button, ".kit-button-label", label) ||
        (button.GetAttribute("class") == "card-option-row" &&
         button.TextContent().find(label) != std::string::npos)) {
      return button;
    }
  }
  return std::nullopt;
}

}  // namespace cantivale::app::testing
