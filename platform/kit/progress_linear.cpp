/*
 * Draws an outer div with the progress role and, inside it, a bar whose inline width shows the
 * percentage.
 */
#include "platform/kit/progress_linear.hpp"

#include <algorithm>

#include "platform/kit/class_list.hpp"
#include "platform/kit/css_number.hpp"
#include "platform/kit/progress_value.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void ProgressLinear::Render(RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", ClassList({"kit-progress-linear", "kit-progress-" + std::string(ClassSuffix(Color)),
                                  Indeterminate ? "kit-progress-indeterminate" : ""}));
  WriteProgressRole(b, Indeterminate, Value);
  WriteExtraAttributes(b, Attributes);
  b.OpenElement("div");
  b.Attribute("class", "kit-progress-linear-bar");
  // 130 gives width:100% and 33.333 gives width:33.33%. While Indeterminate no inline width is
  // written, so that no leftover percentage fixes the bar's size.
  if (!Indeterminate) b.Attribute("style", "width:" + CssNumber(std::clamp(Value, 0.0, 100.0), 2) + "%");
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
