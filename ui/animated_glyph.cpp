#include "ui/animated_glyph.hpp"

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void AnimatedGlyph::Render(platform::RenderBuilder& b) {
  b.OpenElement("span");
  b.Attribute("class", platform::kit::ClassList({"animated-glyph", VariantA ? "animated-glyph--spin" : "",
                                                 VariantB ? "animated-glyph--pulse" : "",
                                                 VariantC ? "animated-glyph--glow" : ""}));
  b.Attribute("aria-hidden", "true");
  // Each moving part is a whole svg of its own: the browser animates an svg
  // element's transform and opacity off the main thread, but a shape inside
  // an svg is laid out and painted again on every frame.
  b.Markup(
      "<svg class=\"animated-glyph-layer animated-glyph-halo\" viewBox=\"0 0 48 48\">"
      "<circle cx=\"24\" cy=\"24\" r=\"23\"/>"
      "</svg>"
      "<svg class=\"animated-glyph-layer animated-glyph-record\" viewBox=\"0 0 48 48\">"
      "<circle cx=\"24\" cy=\"24\" r=\"19\"/>"
      "<circle class=\"animated-glyph-groove\" cx=\"24\" cy=\"24\" r=\"14\"/>"
      "<circle class=\"animated-glyph-groove\" cx=\"24\" cy=\"24\" r=\"10\"/>"
      "<circle class=\"animated-glyph-label\" cx=\"24\" cy=\"24\" r=\"6\"/>"
      "</svg>"
      "<svg class=\"animated-glyph-layer animated-glyph-note\" viewBox=\"0 0 48 48\">"
      "<path d=\"M27 15v12.2a3.4 3.4 0 1 1-2-3.1V13l8 2.5v3.2z\"/>"
      "</svg>");
  b.CloseElement();
}

}  // namespace cantivale::ui
