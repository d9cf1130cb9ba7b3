/*
 * Checks the element queries and clicks that other component tests rely on. Page renders a small
 * tree with nested buttons, keyed list items, raw markup and a click counter outside the section.
 * The tests count selector matches against that tree, then check which exception answers a missing
 * element, a bad selector or an outdated element.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

class Page : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("section");
    b.Attribute("class", "card players");
    b.OpenElement("ul");
    for (const char* name : {"Ann", "Bob"}) {
      b.OpenElement("li");
      // The key can be queried as a data-key attribute, which the selector cases below use.
      b.SetKey(name);
      b.OpenElement("button");
      b.Attribute("type", "button");
      b.Attribute("aria-pressed", std::string_view(name) == "Ann" ? "true" : "false");
      b.Text(name);
      b.CloseElement();
      b.CloseElement();
    }
    b.CloseElement();
    // Raw markup adds to the text content with its tags dropped and entities decoded, but its tags
    // cannot be found by a selector.
    b.Markup("<p class=\"hint\">Tap &amp; <b>hold</b></p>");
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "start");
    b.OnClick([](Page& self) { ++self.starts_; });
    b.Text(std::to_string(starts_));
    b.CloseElement();
  }

 private:
  int starts_ = 0;
};

TEST(TestRenderer, SelectorsFindByTagClassAttributeAndDescendant) {
  struct Case {
    const char* selector;
    std::size_t count;
  };
  // "button" gives 3: one for each of the two names plus the start button, which "section button"
  // leaves out.
  const Case cases[] = {
      {"button", 3},
      {"section button", 2},
      {".players", 1},
      {"section.card.players li", 2},
      {"[aria-pressed]", 2},
      {"button[aria-pressed=true]", 1},
      {"button[aria-pressed=\"false\"]", 1},
      {"li[data-key='Bob'] button", 1},
      {"ul  li   button[type=button]", 2},
      {".start button", 0},
      {"p", 0},  // inside markup: not an element of the tree
  };
  TestRenderer r;
  r.Render<Page>();
  for (const auto& c : cases) EXPECT_EQ(r.FindAll(c.selector).size(), c.count) << c.selector;
  EXPECT_EQ(r.Find("button[aria-pressed=true]").TextContent(), "Ann");
  EXPECT_EQ(r.Find("section").Find("li").GetAttribute("data-key"), "Ann");
  // The start button lies outside the section, so its "0" is not part of this text.
  EXPECT_EQ(r.Find("section").TextContent(), "AnnBobTap & hold");
}

TEST(TestRenderer, ReportsMissingElementsBadSelectorsAndStaleElements) {
  TestRenderer r;
  r.Render<Page>();
  EXPECT_THROW(r.Find("table"), std::runtime_error);
  // The child combinator is not supported and is rejected as a bad selector, as is the unclosed
  // bracket below, instead of giving an empty result.
  EXPECT_THROW(r.FindAll("button > li"), std::invalid_argument);
  EXPECT_THROW(r.FindAll("li[data-key"), std::invalid_argument);
  EXPECT_THROW(r.Click(r.Find("li")), std::logic_error);  // no handler anywhere up
  // The element is kept across a click on purpose: the first click raises the counter and renders
  // again, which leaves this handle outdated.
  auto start = r.Find(".start");
  r.Click(start);
  EXPECT_THROW(r.Click(start), std::logic_error);  // the click changed the page
}

}  // namespace
}  // namespace cantivale::platform
