/*
 * Draws a decorative disc whose caption is SVG text laid along an invisible circle. The text finds
 * its circle by id, so the path and the reference to it must use the same value.
 */
#include "ui/gradient_spinner.hpp"

#include "core/guid.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

// Made once per instance, so the id stays the same from render to render.
GradientSpinner::GradientSpinner() : id_("spinner-path-" + core::GuidText(core::NewGuid())) {}

void GradientSpinner::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", Animated ? "gradient-spinner gradient-spinner--animated" : "gradient-spinner");
  b.Attribute("aria-hidden", "true");
  b.OpenElement("div");
  b.Attribute("class", "gradient-spinner-disc");
  b.OpenElement("svg");
  b.Attribute("class", "gradient-spinner-caption");
  b.Attribute("viewBox", "0 0 200 200");
  b.OpenElement("path");
  b.Attribute("id", id_);
  // Two half circles of radius 78 run from (22,100) to (178,100) and back. A single arc cannot do
  // this, as SVG draws nothing when its start and end points coincide.
  b.Attribute("d", "M 100,100 m -78,0 a 78,78 0 1,1 156,0 a 78,78 0 1,1 -156,0");
  b.Attribute("fill", "none");
  b.CloseElement();
  b.OpenElement("text");
  b.OpenElement("textPath");
  b.Attribute("href", "#" + id_);
  b.Attribute("startOffset", "50%");
  b.Attribute("text-anchor", "middle");
  b.Text("LISTEN \u2022 GUESS THE YEAR \u2022 LISTEN \u2022 GUESS THE YEAR \u2022");
  b.CloseElement();
  b.CloseElement();
  b.CloseElement();
  b.Markup("<div class=\"gradient-spinner-hub\"><span class=\"material-symbols-outlined\">music_note</span></div>");
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::ui
