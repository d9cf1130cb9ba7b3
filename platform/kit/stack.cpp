/*
 * Renders one div whose classes carry direction, justification and alignment, leaving the layout
 * itself to the stylesheet. The caller's Class comes last in the class list, and extra attributes
 * are written before the children.
 */
#include "platform/kit/stack.hpp"

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void Stack::Render(RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", ClassList({"kit-stack", Row ? "kit-stack-row" : "kit-stack-column",
                                  "kit-justify-" + std::string(ClassSuffix(Justify)),
                                  "kit-align-items-" + std::string(ClassSuffix(AlignItems)), Class}));
  WriteExtraAttributes(b, Attributes);
  b.Fragment(ChildContent);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
