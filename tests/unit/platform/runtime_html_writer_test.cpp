/*
 * Renders two small components through TestRenderer and compares the markup with exact strings, so
 * attribute order, flags and escaping are all pinned. Panel brings together handlers, event flags,
 * raw markup, a nested component and a key. Badge writes one string both as an attribute and as
 * text, so a single value exercises both ways out. Handler ids are read from the rendered nodes,
 * because the expected text cannot know them beforehand.
 */
#include "platform/runtime/html_writer.hpp"

#include <gtest/gtest.h>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

struct BadgeParameters {
  std::string Title = {};

  bool operator==(const BadgeParameters&) const = default;
};

class Badge : public ComponentOf<BadgeParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("span");
    b.Attribute("title", Title);
    b.Text(Title);
    b.CloseElement();
  }
};

struct PanelParameters {
  std::string Title = {};
  bool Disabled = false;

  bool operator==(const PanelParameters&) const = default;
};

class Panel : public ComponentOf<PanelParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("div");
    b.Attribute("class", "backdrop");
    b.OnClick([](Panel&) {});
    b.OpenElement("section");
    b.Attribute("role", "dialog");
    b.StopPropagation(EventKind::Click);
    b.PreventDefault(EventKind::Click);
    // Markup goes out exactly as given, while Text and attribute values are escaped.
    b.Markup("<i class=\"deco\"></i>");
    b.Component<Badge>({.Title = Title});
    b.OpenElement("input");
    // The key is set before the attributes, yet the expected output has data-key last, after the
    // handler ids.
    b.SetKey("name-1");
    b.Attribute("maxlength", 20);
    // Disabled stays false in this test, and a false flag leaves no attribute at all; the true one
    // below is written with an empty value.
    b.Attribute("disabled", Disabled);
    b.Attribute("readonly", true);
    b.OnInput([](Panel&, std::string) {});
    b.OnChange([](Panel&, std::string) {});
    b.CloseElement();
    b.CloseElement();
    b.CloseElement();
  }
};

TEST(HtmlWriter, WritesHandlersFlagsKeysAndNoComponentBoundaries) {
  TestRenderer r;
  r.Render<Panel>({.Title = "Hi"});
  auto handler = [&r](std::string_view selector, std::size_t i) {
    // Events keeps the order of registration, so on the input 0 is OnInput's handler and 1 is
    // OnChange's.
    return std::to_string(r.Find(selector).Node().Events.at(i).HandlerId);
  };
  auto click = handler("div.backdrop", 0);
  auto input = handler("input", 0);
  auto change = handler("input", 1);
  EXPECT_EQ(r.Markup(), "<div class=\"backdrop\" data-on-click=\"" + click +
                            "\"><section role=\"dialog\" data-stop-click data-prevent-click>"
                            "<i class=\"deco\"></i><span title=\"Hi\">Hi</span>"
                            "<input maxlength=\"20\" readonly=\"\" data-on-input=\"" +
                            input + "\" data-on-change=\"" + change + "\" data-key=\"name-1\"></section></div>");
  EXPECT_NE(click, input);
  EXPECT_NE(input, change);
}

TEST(HtmlWriter, EscapesTheFiveMarkupCharactersAndNothingElse) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Text that already looks escaped is escaped once more, so that it reads the same on the page as
  // in the data.
  const std::vector<Case> cases = {
      {"", ""},
      {"plain", "plain"},
      {"&&<<", "&amp;&amp;&lt;&lt;"},
      {R"(<>"')", "&lt;&gt;&quot;&#39;"},
      {"&amp;", "&amp;amp;"},
      {"é 😀 \n\t\\ \x01", "é 😀 \n\t\\ \x01"},
      {"end&", "end&amp;"},
  };
  for (const auto& c : cases) {
    TestRenderer r;
    r.Render<Badge>({.Title = c.text});
    EXPECT_EQ(r.Markup(), "<span title=\"" + c.escaped + "\">" + c.escaped + "</span>") << c.text;
  }
}

TEST(HtmlWriter, DataIsEscapedInTextAndAttributes) {
  TestRenderer r;
  r.Render<Badge>({.Title = R"(<script>alert("x")</script> & 'it')"});
  EXPECT_EQ(r.Markup(),
            "<span title=\"&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;it&#39;\">"
            "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;it&#39;</span>");
  // The rendered tree holds the raw string: escaping applies only to the markup written from it.
  EXPECT_TRUE(r.FindAll("script").empty());
  EXPECT_EQ(r.Find("span").TextContent(), R"(<script>alert("x")</script> & 'it')");
}

}  // namespace
}  // namespace cantivale::platform
