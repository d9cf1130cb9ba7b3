/*
 * Draws the pattern as a string of SVG rectangles, one unit per module. OnInitialized builds that
 * string and Render dereferences it, so initialisation has to come first.
 */
#include "ui/qr_illustration.hpp"

#include "platform/random/seeded_random.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

namespace {

// The finder patterns sit inside these 8 x 8 corner zones, which stay free of random modules.
bool InFinderZone(int x, int y) {
  // 25 - 8 = 17, so the zones span 0 to 7 and 17 to 24; the bottom-right corner has none.
  const int last_zone_start = QrIllustration::Modules - 8;
  return (x < 8 && y < 8) || (x >= last_zone_start && y < 8) || (x < 8 && y >= last_zone_start);
}

void AppendSquare(std::string& svg, int x, int y, int size, std::string_view css_class = {}) {
  svg += "<rect";
  if (!css_class.empty()) svg.append(" class=\"").append(css_class).append("\"");
  svg += " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(size) +
         "\" height=\"" + std::to_string(size) + "\"/>";
}

// Outer and inner square in the module colour, the ring between them in the background colour.
void AppendFinder(std::string& svg, int x, int y) {
  // Later rectangles paint over earlier ones, so the order matters: 7, 5 and 3 wide leave rings
  // one module thick.
  AppendSquare(svg, x, y, 7);
  AppendSquare(svg, x + 1, y + 1, 5, "qr-gap");
  AppendSquare(svg, x + 2, y + 2, 3);
}

}  // namespace

std::string QrIllustration::BuildPattern() {
  platform::SeededRandom random(Seed);
  std::string svg;
  for (int y = 0; y < Modules; ++y) {
    for (int x = 0; x < Modules; ++x) {
      // Skipped modules draw no random number, so changing this test or the loop order shifts the
      // sequence and changes the picture.
      if (InFinderZone(x, y)) continue;
      if (random.NextDouble() > 0.52) AppendSquare(svg, x, y, 1);
    }
  }
  AppendFinder(svg, 0, 0);
  // 25 - 7 = 18 puts the finder flush with the edge, leaving column 17 blank beside it.
  AppendFinder(svg, Modules - 7, 0);
  AppendFinder(svg, 0, Modules - 7);
  return svg;
}

void QrIllustration::OnInitialized() { pattern_.emplace(BuildPattern()); }

void QrIllustration::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "qr-illustration");
  b.Attribute("aria-hidden", "true");
  b.OpenElement("div");
  b.Attribute("class", "qr-illustration-frame");
  b.OpenElement("div");
  b.Attribute("class", "qr-illustration-code");
  b.OpenElement("svg");
  b.Attribute("class", "qr-illustration-svg");
  // These literals must match Modules, or the pattern is cropped or leaves a margin.
  b.Attribute("viewBox", "0 0 25 25");
  b.Attribute("shape-rendering", "crispEdges");
  b.Markup(*pattern_);
  b.CloseElement();
  b.CloseElement();
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::ui
