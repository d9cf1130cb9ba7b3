// Finds a button of a rendered page as a player names it: by its text, its
// kit label, its accessible label or, for an option row, a text inside it.
//
//   r.Click(FindButton(r, "Start game"));
#pragma once

#include <optional>
#include <string_view>

#include "platform/testing/rendered_element.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::app::testing {

// The first such button in page order, or nothing.
std::optional<platform::RenderedElement> FindButton(const platform::TestRenderer& r, std::string_view label);

}  // namespace cantivale::app::testing
