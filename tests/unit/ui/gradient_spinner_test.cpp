/*
 * Tests that spinners on the same page don't share SVG ids and that animation is opt-in. Text on a
 * path finds its path by id, and ids are global to a page, so a duplicate would tie one spinner's
 * text to the other's path.
 */
#include "ui/gradient_spinner.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

// Two spinners on one page, as the play screen can show them.
class TwoSpinners : public platform::ComponentBase {
 protected:
  // The order matters to the tests: index 0 is the animated spinner, index 1 the one with default
  // parameters.
  void Render(platform::RenderBuilder& b) override {
    b.Component<GradientSpinner>({.Animated = true});
    b.Component<GradientSpinner>();
  }
};

TEST(GradientSpinner, EachInstanceRefersOnlyToItsOwnPath) {
  platform::TestRenderer r;
  r.Render<TwoSpinners>();
  auto spinners = r.FindAll("div.gradient-spinner");
  ASSERT_EQ(spinners.size(), 2u);
  std::string ids[2];
  for (int i = 0; i < 2; ++i) {
    // A missing id becomes an empty string, which fails the pattern below instead of ending in an
    // empty optional.
    ids[i] = spinners[static_cast<std::size_t>(i)].Find("path").GetAttribute("id").value_or("");
    // The id is a fixed prefix plus a lowercase GUID in groups of 8, 4, 4, 4 and 12 hex digits.
    EXPECT_TRUE(std::regex_match(ids[i], std::regex("spinner-path-[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")))
        << ids[i];
    EXPECT_EQ(spinners[static_cast<std::size_t>(i)].Find("textPath").GetAttribute("href"), "#" + ids[i]);
  }
  EXPECT_NE(ids[0], ids[1]);

  // Rendering again with the same renderer keeps the component instances, so the id must not be
  // generated anew per render.
  r.Render<TwoSpinners>();
  EXPECT_EQ(r.FindAll("div.gradient-spinner")[0].Find("path").GetAttribute("id"), ids[0]) << "fixed for life";
}

TEST(GradientSpinner, AnimatedAddsTheMotionModifier) {
  platform::TestRenderer r;
  r.Render<TwoSpinners>();
  auto spinners = r.FindAll("div.gradient-spinner");
  EXPECT_EQ(spinners[0].GetAttribute("class"), "gradient-spinner gradient-spinner--animated");
  EXPECT_EQ(spinners[1].GetAttribute("class"), "gradient-spinner");
  EXPECT_EQ(spinners[1].GetAttribute("aria-hidden"), "true");
}

}  // namespace
}  // namespace cantivale::ui
