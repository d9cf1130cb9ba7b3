/*
 * Renders the badge for a table of services and compares tag, class, styles and text with literal
 * values. A helper finds the root element and flattens what matters into a record of strings, so
 * one loop can check badges built in different ways: a logo in a box, a bare image, an icon box or
 * a tile with an initial. A second test looks at the logo images themselves.
 */
#include "ui/service_badge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

// Holds plain copies of the strings, so a result stays usable after the renderer that made it is
// gone.
struct Rendered {
  std::string tag;
  std::string css_class;
  std::string style;
  std::string inner_style;  // the logo image's or the icon's style
  std::string text;
};

Rendered RenderBadge(core::Text key, core::Text name, int size) {
  platform::TestRenderer r;
  r.Render<ServiceBadge>({.Service = core::MusicService{key, name}, .Size = size});
  auto candidates = r.FindAll("div");
  for (auto& image : r.FindAll("img")) candidates.push_back(image);
  // Depending on the service, the root is a div or an img, so both kinds are gathered and the one
  // whose parent is 0 is taken.
  auto root = *std::find_if(candidates.begin(), candidates.end(), [](const auto& e) { return e.Node().Parent == 0; });
  Rendered out{root.TagName(), root.GetAttribute("class").value_or(""), root.GetAttribute("style").value_or(""), "",
               root.TextContent()};
  // An inner image is preferred and a span is the fallback. With neither, as in a letter tile, the
  // inner style stays empty.
  auto inner = root.FindAll("img");
  if (inner.empty()) inner = root.FindAll("span");
  if (!inner.empty()) out.inner_style = inner[0].GetAttribute("style").value_or("");
  return out;
}

TEST(ServiceBadge, RendersEachServiceItsOwnWay) {
  struct Case {
    core::Text key;
    core::Text name;
    int size;
    Rendered expected;
  };
  // The sizes follow fixed ratios. Logo boxes grow from 30 to 42 but stay at 44, with a radius of
  // 0.28 (42 gives 11.76); the Spotify logo fills half the box and the YouTube one 0.9 of it
  // (37.8). Tiles use a radius of 0.3 and a font of 0.4, so 44 gives 13.2 and 17.6. The initial is
  // upper-cased but the name is not trimmed, so " x" shows a space.
  const Case cases[] = {
      {"spotify",
       "Spotify",
       30,
       {"div", "service-badge-logo-box", "width:42px;height:42px;border-radius:11.76px;", "width:21px;height:21px;",
        ""}},
      {"youtube",
       "YouTube",
       30,
       {"div", "service-badge-logo-box", "width:42px;height:42px;border-radius:11.76px;",
        "width:37.8px;height:37.8px;", ""}},
      {"spotify",
       "Spotify",
       44,
       {"div", "service-badge-logo-box", "width:44px;height:44px;border-radius:12.32px;", "width:22px;height:22px;",
        ""}},
      {"apple_music", "Apple Music", 30, {"img", "service-badge-tile", "width:30px;height:30px;", "", ""}},
      {"preview",
       "Preview",
       30,
       {"div", "service-badge-preview-box", "width:30px;height:30px;border-radius:9px;", "font-size:18px;",
        "headphones"}},
      {"deezer",
       "Deezer",
       30,
       {"div", "service-badge-tile",
        "width:30px;height:30px;border-radius:9px;font-size:12px;background-color:#a238ff;", "", "D"}},
      {"youtube_music",
       "youTube Music",
       44,
       {"div", "service-badge-tile",
        "width:44px;height:44px;border-radius:13.2px;font-size:17.6px;background-color:#e0002d;", "", "Y"}},
      // Keys compare case-sensitively: a capitalised key is just another service.
      {"Spotify",
       "Spotify",
       30,
       {"div", "service-badge-tile",
        "width:30px;height:30px;border-radius:9px;font-size:12px;background-color:#3a3450;", "", "S"}},
      {"other",
       std::nullopt,
       30,
       {"div", "service-badge-tile",
        "width:30px;height:30px;border-radius:9px;font-size:12px;background-color:#3a3450;", "", "?"}},
      {"other",
       " x",
       30,
       {"div", "service-badge-tile",
        "width:30px;height:30px;border-radius:9px;font-size:12px;background-color:#3a3450;", "", " "}},
  };
  for (const Case& c : cases) {
    const Rendered got = RenderBadge(c.key, c.name, c.size);
    SCOPED_TRACE(c.key.value_or("(none)") + " " + std::to_string(c.size));
    EXPECT_EQ(got.tag, c.expected.tag);
    EXPECT_EQ(got.css_class, c.expected.css_class);
    EXPECT_EQ(got.style, c.expected.style);
    EXPECT_EQ(got.inner_style, c.expected.inner_style);
    EXPECT_EQ(got.text, c.expected.text);
  }
}

TEST(ServiceBadge, LogosAreSelfContainedImagesWithEmptyAlternativeText) {
  platform::TestRenderer r;
  for (const char* key : {"spotify", "youtube", "apple_music"}) {
    r.Render<ServiceBadge>({.Service = core::MusicService{key, "x"}});
    auto image = r.Find("img");
    // The image travels inside the data URL, so showing it needs no request. %3C is the
    // percent-encoded "<" that opens the svg tag.
    EXPECT_TRUE(image.GetAttribute("src")->starts_with("data:image/svg+xml,%3Csvg")) << key;
    EXPECT_EQ(image.GetAttribute("alt"), "");
  }
}

}  // namespace
}  // namespace cantivale::ui
