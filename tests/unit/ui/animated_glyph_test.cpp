/*
 * Checks that the three variant flags of AnimatedGlyph each add a class of their own, in a fixed
 * order after the base class, and that the glyph stays hidden from assistive technology.
 */
#include "ui/animated_glyph.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

TEST(AnimatedGlyph, EachTrueVariantAddsItsModifier) {
  struct Case {
    bool a, b, c;
    std::string classes;
  };
  const Case cases[] = {
      {false, false, true, "animated-glyph animated-glyph--glow"},
      {true, false, false, "animated-glyph animated-glyph--spin"},
      {true, true, true, "animated-glyph animated-glyph--spin animated-glyph--pulse animated-glyph--glow"},
      {false, false, false, "animated-glyph"},
  };
  for (const Case& c : cases) {
    platform::TestRenderer r;
    r.Render<AnimatedGlyph>({.VariantA = c.a, .VariantB = c.b, .VariantC = c.c});
    auto glyph = r.Find("span");
    // Compares the whole attribute, so the order and spacing of the classes count too.
    EXPECT_EQ(glyph.GetAttribute("class"), c.classes);
    EXPECT_EQ(glyph.GetAttribute("aria-hidden"), "true");
  }
}

}  // namespace
}  // namespace cantivale::ui
