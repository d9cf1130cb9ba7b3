/*
 * Copies the caller's attributes in list order; call it before opening a child element.
 */
#include "platform/kit/extra_attribute.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void WriteExtraAttributes(RenderBuilder& b, const ExtraAttributes& attributes) {
  for (const ExtraAttribute& attribute : attributes) b.Attribute(attribute.Name, attribute.Value);
}

}  // namespace cantivale::platform::kit
