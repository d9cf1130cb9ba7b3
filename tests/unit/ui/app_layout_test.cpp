/*
 * Checks the application layout and its theme. The fixture registers the kit's services and
 * renders AppLayout, so the tests can inspect the order of the top-level elements, the body in its
 * container and the clicks that pass through nested widgets. The theme tests turn a theme into CSS
 * and compare its palette with the kit's defaults, which shows the overridden roles without
 * listing them by name. Fonts and radius are read straight from the theme object.
 */
#include "ui/app_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/button.hpp"
#include "platform/kit/theme_css.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "ui/app_theme.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/modal_overlay.hpp"
#include "ui/service_badge.hpp"

namespace cantivale::ui {
namespace {

class AppLayoutTest : public testing::Test {
 protected:
  // The services are added before a test renders, so they are there when the layout's components
  // ask for them.
  AppLayoutTest() { platform::kit::UiServiceExtensions::AddUiComponents(r.Services()); }

  // Classes (or tag) of the top-level elements, in order.
  std::vector<std::string> TopLevel() {
    // Any found element gives access to the whole tree; node 0 is its root, and the root's
    // children are the top-level elements.
    auto any = r.Find("main.app-shell");
    std::vector<std::string> names;
    for (int child : any.Dom().Nodes[0].Children) {
      // Children are stored as indexes into Nodes, not as pointers.
      const auto& node = any.Dom().Nodes[static_cast<std::size_t>(child)];
      std::string name = node.Tag;
      for (const auto& [attribute, value] : node.Attributes) {
        // Joins tag and class, so a style element of class "kit-theme" becomes "style.kit-theme".
        // An element without a class keeps its bare tag.
        if (attribute == "class") name += "." + value;
      }
      names.push_back(name);
    }
    return names;
  }

  platform::TestRenderer r;
};

TEST_F(AppLayoutTest, RendersThemeHostsThenTheBodyInItsContainer) {
  r.Render<AppLayout>({.Body = [](platform::RenderBuilder& b) {
    b.OpenElement("h1");
    b.Text("Not found");
    b.CloseElement();
  }});
  EXPECT_EQ(TopLevel(), (std::vector<std::string>{"style.kit-theme", "div.kit-popover-host", "div.kit-dialog-host",
                                                  "div.kit-snackbar-host", "main.app-shell"}));
  EXPECT_EQ(r.Find("main.app-shell h1").TextContent(), "Not found");
  EXPECT_NE(r.Markup().find(":root{color-scheme:dark;"), std::string::npos);
}

TEST_F(AppLayoutTest, SharedWidgetsRenderThroughTheKitInsideTheLayout) {
  // Counters are shared pointers because the callbacks in the rendered tree keep their own copies.
  auto left = std::make_shared<int>(0);
  auto dismissed = std::make_shared<int>(0);
  // The values given after the lambda are passed to it as arguments at each render, so the lambda
  // itself captures nothing.
  r.Render<AppLayout>({.Body = platform::RenderFragment(
                           [](platform::RenderBuilder& b, const std::shared_ptr<int>& left_clicks,
                              const std::shared_ptr<int>& dismissals) {
                             b.Component<ServiceBadge>({.Service = core::MusicService{"preview", "Preview"}});
                             b.Component<ModalOverlay>(
                                 {.Open = true,
                                  .Label = "Leave the game?",
                                  .OnDismiss = platform::TestCallback<>([dismissals] { ++*dismissals; }),
                                  .ChildContent = platform::RenderFragment(
                                      [](platform::RenderBuilder& c, const std::shared_ptr<int>& leaves) {
                                        c.Component<platform::kit::Button>(
                                            {.Variant = platform::kit::Variant::Outlined,
                                             .OnClick = platform::TestCallback<>([leaves] { ++*leaves; }),
                                             .ChildContent = [](platform::RenderBuilder& l) { l.Text("Leave"); }});
                                      },
                                      left_clicks)});
                           },
                           left, dismissed)});
  EXPECT_EQ(r.Find("main.app-shell div.service-badge-preview-box span.kit-icon").TextContent(), "headphones");
  auto leave = r.Find("main.app-shell div.modal-panel button.kit-button-outlined");
  EXPECT_EQ(leave.TextContent(), "Leave");
  r.Click(leave);
  EXPECT_EQ(*left, 1);
  // The button sits inside the panel, and a click there must not reach the backdrop's dismissal;
  // only the direct click on the backdrop below counts.
  EXPECT_EQ(*dismissed, 0);
  r.Click(r.Find("main.app-shell div.modal-backdrop"));
  EXPECT_EQ(*dismissed, 1);
}

TEST_F(AppLayoutTest, EmptyBodyRendersAnEmptyContainer) {
  r.Render<AppLayout>();
  EXPECT_TRUE(r.Find("main.app-shell").Node().Children.empty());
}

TEST_F(AppLayoutTest, KeepsOneThemePerInstance) {
  // The reference is used again after the second render, so this relies on the renderer keeping
  // the instance and giving it a new body.
  const auto& layout = r.Render<AppLayout>();
  const auto theme = layout.Theme();
  r.Render<AppLayout>({.Body = [](platform::RenderBuilder& b) { b.Text("page"); }});
  EXPECT_EQ(layout.Theme(), theme);
  // A separate layout makes its own theme; the pointer is not shared between instances.
  EXPECT_NE(AppLayout().Theme(), theme);
}

std::map<std::string, std::string> PaletteOf(const platform::kit::Theme& theme) {
  // Captures the role and its value: "--kit-palette-primary:#aabbcc;" gives "primary" and
  // "#aabbcc".
  static const std::regex kRole("--kit-palette-([a-z-]+):([^;]*);");
  // Kept in a named variable because the regex iterators point into this string while the loop
  // runs.
  const std::string css = platform::kit::ThemeCss(theme, true);
  std::map<std::string, std::string> roles;
  for (auto it = std::sregex_iterator(css.begin(), css.end(), kRole); it != std::sregex_iterator(); ++it) {
    roles[(*it)[1]] = (*it)[2];
  }
  return roles;
}

TEST(AppTheme, OverridesFifteenRolesWithTenColoursSharedAsFixed) {
  const auto theme = AppTheme::Create();
  const auto defaults = PaletteOf(platform::kit::Theme());
  std::map<std::string, int> uses;
  for (const auto& [role, colour] : PaletteOf(*theme)) {
    // A role equal to the kit's default is not counted as an override. The lookup throws if the
    // theme has a role the defaults lack.
    if (colour == defaults.at(role)) continue;
    EXPECT_TRUE(std::regex_match(colour, std::regex("#[0-9a-f]{6}"))) << role;
    ++uses[colour];
  }
  std::vector<int> counts;
  for (const auto& [colour, count] : uses) counts.push_back(count);
  // Sorting through reverse iterators puts the largest count first.
  std::sort(counts.rbegin(), counts.rend());
  // Ten entries are ten colours, and 3 + 2 + 2 + 2 + 6 × 1 = 15 overridden roles.
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
  // The first three avatar colours are also theme colours, while the fourth belongs to the avatar
  // alone. The text must match exactly, including lower-case hex digits.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(uses.contains(std::string(InitialsAvatar::Palette[i])));
  EXPECT_FALSE(uses.contains(std::string(InitialsAvatar::Palette[3])));
}

TEST(AppTheme, UsesBodyAndHeadingFontsAndOneRadius) {
  // Body and heading lists differ in their first font and share the fallbacks after it, which the
  // next check compares from the second entry on.
  EXPECT_NE(AppTheme::BodyFonts[0], AppTheme::HeadingFonts[0]);
  EXPECT_TRUE(
      std::equal(AppTheme::BodyFonts.begin() + 1, AppTheme::BodyFonts.end(), AppTheme::HeadingFonts.begin() + 1));

  const auto theme = AppTheme::Create();
  // Each call makes a new theme, so changing one does not affect another.
  EXPECT_NE(AppTheme::Create(), theme);
  const auto& type = theme->Typography;
  EXPECT_EQ(type.Default.FontFamily.front(), AppTheme::BodyFonts[0]);
  for (const auto* heading : {&type.H4, &type.H5, &type.H6})
    EXPECT_EQ(heading->FontFamily.front(), AppTheme::HeadingFonts[0]);
  EXPECT_EQ(type.H6.FontWeight, type.H5.FontWeight);
  // H4 stands apart from H5 in weight and letter spacing, whereas H5 and H6 share a weight.
  EXPECT_NE(type.H4.FontWeight, type.H5.FontWeight);
  EXPECT_NE(type.H4.LetterSpacing, type.H5.LetterSpacing);
  EXPECT_EQ(type.Button.TextTransform, "none");
  EXPECT_TRUE(type.Body1.FontFamily.empty());  // every other style keeps the kit's default
  EXPECT_EQ(theme->LayoutProperties.DefaultBorderRadius, "14px");
}

}  // namespace
}  // namespace cantivale::ui
