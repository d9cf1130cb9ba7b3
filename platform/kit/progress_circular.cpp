/*
 * Draws the ring as an SVG circle inside a div that carries the progress role. A percentage is
 * shown by a dash as long as the circumference, shifted by the unfilled part; the indeterminate
 * state is marked by a class instead.
 */
#include "platform/kit/progress_circular.hpp"

#include <algorithm>

#include "platform/kit/class_list.hpp"
#include "platform/kit/css_number.hpp"
#include "platform/kit/progress_value.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

namespace {

// Circumference of the ring (radius 20.2 in a 44-unit box).
constexpr double kCircumference = 126.92;

}  // namespace

void ProgressCircular::Render(RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", ClassList({"kit-progress-circular", "kit-progress-" + std::string(ClassSuffix(Color)),
                                  "kit-progress-circular-size-" + std::string(ClassSuffix(Size)),
                                  Indeterminate ? "kit-progress-indeterminate" : ""}));
  WriteProgressRole(b, Indeterminate, Value);
  WriteExtraAttributes(b, Attributes);
  b.OpenElement("svg");
  b.Attribute("class", "kit-progress-circular-svg");
  // The box starts at 22 and spans 44, so its centre is (44, 44), the circle's own. Radius plus
  // half the stroke, 20.2 + 1.8, just reaches the edge.
  b.Attribute("viewBox", "22 22 44 44");
  b.OpenElement("circle");
  b.Attribute("class", "kit-progress-circular-circle");
  b.Attribute("cx", "44");
  b.Attribute("cy", "44");
  b.Attribute("r", "20.2");
  b.Attribute("fill", "none");
  b.Attribute("stroke-width", "3.6");
  if (!Indeterminate) {
    // At 25 percent, filled is 31.73 and the offset 95.19; at 100 the offset is 0.
    const double filled = kCircumference * std::clamp(Value, 0.0, 100.0) / 100.0;
    b.Attribute("stroke-dasharray", CssNumber(kCircumference));
    b.Attribute("stroke-dashoffset", CssNumber(kCircumference - filled, 3));
  }
  b.CloseElement();
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
