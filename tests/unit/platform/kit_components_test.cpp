/*
 * Renders kit components into a TestRenderer and checks the resulting tags, class lists,
 * attributes, text and clicks. Each test fills a component's parameters by name, renders, and
 * looks up elements with CSS-like selectors. Class attributes are compared as whole strings, so
 * the order of the classes is fixed as well as their names. Several tests render a second time
 * with other parameters to compare two states, such as disabled and enabled or hidden and visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/button.hpp"
#include "platform/kit/icon.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/overlay.hpp"
#include "platform/kit/paper.hpp"
#include "platform/kit/progress_circular.hpp"
#include "platform/kit/progress_linear.hpp"
#include "platform/kit/stack.hpp"
#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform::kit {
namespace {

// Makes a fragment that writes the given text. The lambda captures nothing: the text goes to
// RenderFragment as a separate argument and reaches the lambda as words when the fragment is
// drawn.
RenderFragment Words(std::string text) {
  return RenderFragment([](RenderBuilder& b, const std::string& words) { b.Text(words); }, std::move(text));
}

TEST(KitButton, VariantColourSizeAndWidthBecomeClasses) {
  struct Case {
    Variant variant;
    Color color;
    Size size;
    bool full_width;
    std::string classes;
  };
  // The order is base class, variant, colour, size, width. The default colour and the medium size
  // write their classes too; only the full-width class is left out when not wanted.
  const Case cases[] = {
      {Variant::Filled, Color::Primary, Size::Large, true,
       "kit-button kit-button-filled kit-button-primary kit-button-size-large kit-button-full-width"},
      {Variant::Outlined, Color::Default, Size::Medium, false,
       "kit-button kit-button-outlined kit-button-default kit-button-size-medium"},
      {Variant::Text, Color::Error, Size::Small, false,
       "kit-button kit-button-text kit-button-error kit-button-size-small"},
      {Variant::Filled, Color::Secondary, Size::Large, false,
       "kit-button kit-button-filled kit-button-secondary kit-button-size-large"},
  };
  for (const Case& c : cases) {
    // A fresh renderer for each case, so that Find meets only that case's button.
    TestRenderer r;
    r.Render<Button>({.Variant = c.variant,
                      .Color = c.color,
                      .Size = c.size,
                      .FullWidth = c.full_width,
                      .ChildContent = Words("Go")});
    auto button = r.Find("button");
    EXPECT_EQ(button.GetAttribute("class"), c.classes);
    // In HTML a button without a type submits the form around it, so the type has to be written
    // out.
    EXPECT_EQ(button.GetAttribute("type"), "button");
    EXPECT_EQ(button.TextContent(), "Go");
  }
}

TEST(KitButton, ClickRaisesOnClickAndStartIconComesFirst) {
  TestRenderer r;
  int clicks = 0;
  r.Render<Button>({.StartIcon = "photo_camera",
                    .OnClick = TestCallback<>([&] { ++clicks; }),
                    .ChildContent = Words("Take a photo")});
  auto icon = r.Find("button span.material-symbols-outlined");
  // The icon font turns the name into a glyph, so the name is the span's text. The aria-hidden
  // attribute keeps screen readers from reading it aloud.
  EXPECT_EQ(icon.TextContent(), "photo_camera");
  EXPECT_EQ(icon.GetAttribute("aria-hidden"), "true");
  // Text content joins the icon name and the label without a space, which proves that the icon
  // comes first.
  EXPECT_EQ(r.Find("button").TextContent(), "photo_cameraTake a photo");
  r.Click(r.Find("button"));
  EXPECT_EQ(clicks, 1);
}

TEST(KitButton, DisabledButtonTakesNoClick) {
  TestRenderer r;
  int clicks = 0;
  r.Render<Button>({.Disabled = true, .OnClick = TestCallback<>([&] { ++clicks; })});
  auto button = r.Find("button");
  EXPECT_TRUE(button.HasAttribute("disabled"));
  // The test renderer refuses to click a disabled element and throws, so the callback is not
  // reached.
  EXPECT_THROW(r.Click(button), std::logic_error);
  EXPECT_EQ(clicks, 0);

  r.Render<Button>({.Disabled = false});
  // In HTML the mere presence of disabled switches a button off, whatever its value, so false must
  // leave the attribute out.
  EXPECT_FALSE(r.Find("button").HasAttribute("disabled"));
}

TEST(KitIconButton, CarriesAccessibleLabelIconAndColour) {
  TestRenderer r;
  int clicks = 0;
  r.Render<IconButton>({.Icon = "flashlight_on",
                        .AriaLabel = "Torch",
                        .Color = Color::Primary,
                        .Size = Size::Small,
                        .OnClick = TestCallback<>([&] { ++clicks; })});
  auto button = r.Find("button");
  // A button that shows only an icon has no readable text, so the label is what names it to
  // assistive technology.
  EXPECT_EQ(button.GetAttribute("aria-label"), "Torch");
  EXPECT_EQ(button.GetAttribute("class"), "kit-icon-button kit-icon-button-primary kit-icon-button-size-small");
  EXPECT_EQ(button.Find("span.material-symbols-outlined").TextContent(), "flashlight_on");
  r.Click(button);
  EXPECT_EQ(clicks, 1);

  r.Render<IconButton>({.Disabled = true});
  EXPECT_THROW(r.Click(r.Find("button")), std::logic_error);
  // Still 1 from the click on the enabled button; the refused click adds nothing.
  EXPECT_EQ(clicks, 1);
}

TEST(KitIconButton, ShowsCallerDrawingWhenNoIconNameIsGiven) {
  TestRenderer r;
  r.Render<IconButton>({.AriaLabel = "Settings", .ChildContent = [](RenderBuilder& b) {
                          b.OpenElement("svg");
                          b.CloseElement();
                        }});
  EXPECT_EQ(r.Find("button svg").TagName(), "svg");
  // Without an icon name no icon span is written, not even an empty one beside the caller's
  // drawing.
  EXPECT_TRUE(r.FindAll("button span").empty());
}

TEST(KitText, TypographyPicksTagAndClasses) {
  // Title and level have defaults, so rows that test the typography alone give just the type and
  // the tag.
  struct Case {
    Typo typo;
    std::string tag;
    bool title = false;
    int level = 0;
  };
  // A level places a heading under the title in the typography's look; one out of 2 to 6 is no level.
  const Case cases[] = {{Typo::H4, "h4"},          {Typo::H5, "h5"},           {Typo::H6, "h6"},
                        {Typo::Subtitle1, "p"},    {Typo::Subtitle2, "p"},     {Typo::Body1, "p"},
                        {Typo::Body2, "p"},        {Typo::Caption, "p"},       {Typo::H6, "h1", true},
                        {Typo::Body1, "h1", true}, {Typo::H6, "h2", false, 2}, {Typo::Subtitle1, "h3", false, 3},
                        {Typo::H5, "h1", true, 2}, {Typo::H5, "h5", false, 1}, {Typo::Body1, "p", false, 7}};
  // The title flag beats the level: H5 with title and level 2 gives h1. Otherwise a level from 2
  // to 6 sets the tag, so Subtitle1 at level 3 becomes h3. Levels 1 and 7 are ignored, and the
  // typography decides again: H5 gives h5, Body1 gives p.
  for (const Case& c : cases) {
    TestRenderer r;
    r.Render<Text>({.Typo = c.typo, .Title = c.title, .ChildContent = Words("Hello"), .Level = c.level});
    auto element = r.Find(".kit-text");
    EXPECT_EQ(element.TagName(), c.tag);
    // The class follows the typography even where the tag does not. The suffix comes from
    // ClassSuffix, so this checks that the two agree, not how the suffix is spelled.
    EXPECT_EQ(element.GetAttribute("class"), "kit-text kit-text-" + std::string(ClassSuffix(c.typo)));
    EXPECT_EQ(element.TextContent(), "Hello");
  }
}

TEST(KitText, AlignmentColourMutedAndOwnClassAddUp) {
  TestRenderer r;
  r.Render<Text>(
      {.Typo = Typo::Caption, .Align = Align::Center, .Color = Color::Error, .Muted = true, .Class = "hint"});
  // Each option adds its class without replacing another, so an error colour and muted can stand
  // together; the caller's own class comes last.
  EXPECT_EQ(r.Find("p").GetAttribute("class"),
            "kit-text kit-text-caption kit-text-align-center kit-text-error kit-muted hint");
}

TEST(KitIcon, IsDecorativeWithSizeColourAndStyle) {
  TestRenderer r;
  r.Render<Icon>({.Name = "check", .Size = Size::Small, .Style = "font-size:18px;"});
  auto icon = r.Find("span");
  EXPECT_EQ(icon.TextContent(), "check");
  // No colour was given, so the icon gets the inherit class. The caller's style is written beside
  // the size class and does not replace it.
  EXPECT_EQ(icon.GetAttribute("class"), "material-symbols-outlined kit-icon kit-icon-size-small kit-icon-inherit");
  EXPECT_EQ(icon.GetAttribute("aria-hidden"), "true");
  EXPECT_EQ(icon.GetAttribute("style"), "font-size:18px;");
}

TEST(KitOverlay, RendersOnlyWhileVisibleWithDarkBackgroundAndStackingOrder) {
  TestRenderer r;
  r.Render<Overlay>({.ChildContent = Words("Oops")});
  // A hidden overlay leaves no element at all, so its content is absent from the markup and not
  // merely invisible.
  EXPECT_TRUE(r.FindAll("div").empty());

  r.Render<Overlay>({.Visible = true, .DarkBackground = true, .ZIndex = 30, .ChildContent = Words("Oops")});
  auto overlay = r.Find("div.kit-overlay");
  EXPECT_EQ(overlay.GetAttribute("class"), "kit-overlay kit-overlay-dark");
  // The stacking order is a free number, so it is written as an inline style and not as a class.
  EXPECT_EQ(overlay.GetAttribute("style"), "z-index:30");
  EXPECT_EQ(overlay.Find(".kit-overlay-content").TextContent(), "Oops");
}

TEST(KitPaper, ElevationIsClampedIntoTheStyledRange) {
  TestRenderer r;
  r.Render<Paper>({.Elevation = 8, .Class = "error-panel", .Style = "max-width:420px"});
  EXPECT_EQ(r.Find("div").GetAttribute("class"), "kit-paper kit-elevation-8 error-panel");
  EXPECT_EQ(r.Find("div").GetAttribute("style"), "max-width:420px");

  r.Render<Paper>({.Elevation = 40, .Class = "error-panel"});
  // Elevation 40 is brought down to 24, the highest step, while 8 above passes unchanged.
  EXPECT_EQ(r.Find("div").GetAttribute("class"), "kit-paper kit-elevation-24 error-panel");
}

TEST(KitStack, RowWithJustifyAndAlign) {
  TestRenderer r;
  r.Render<Stack>({.Row = true, .Justify = Justify::FlexEnd, .AlignItems = AlignItems::Center});
  // Enum names of two words become hyphenated: FlexEnd gives flex-end.
  EXPECT_EQ(r.Find("div").GetAttribute("class"),
            "kit-stack kit-stack-row kit-justify-flex-end kit-align-items-center");
}

TEST(KitProgress, IndeterminateIndicatorsAnnounceNoValue) {
  TestRenderer r;
  r.Render<ProgressLinear>({.Color = Color::Primary, .Indeterminate = true});
  auto bar = r.Find("div.kit-progress-linear");
  EXPECT_EQ(bar.GetAttribute("role"), "progressbar");
  EXPECT_EQ(bar.GetAttribute("class"), "kit-progress-linear kit-progress-primary kit-progress-indeterminate");
  // ARIA marks progress of unknown extent by leaving out the current value; a number here would be
  // announced as real progress.
  EXPECT_FALSE(bar.HasAttribute("aria-valuenow"));

  TestRenderer c;
  c.Render<ProgressCircular>({.Value = 150});
  // Without the indeterminate flag the value is announced, limited to the top of the scale: 150
  // becomes 100.
  EXPECT_EQ(c.Find("div.kit-progress-circular").GetAttribute("aria-valuenow"), "100");
}

}  // namespace
}  // namespace cantivale::platform::kit
