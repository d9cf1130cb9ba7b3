// The kit's text component: a heading (h4-h6) or paragraph in one of the
// theme's typographies, with alignment, colour and a muted (secondary text)
// style. A screen's title is its page's one h1, in any typography's look; a
// heading under it (a dialog's title) takes its place in the page's heading
// order with Level, in its typography's look.
//
//   b.Component<kit::Text>({.Typo = kit::Typo::Caption,
//                           .Align = kit::Align::Center,
//                           .Muted = true,
//                           .ChildContent = [](RenderBuilder& c) { c.Text("Pick a service first"); }});
#pragma once

#include <string>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

struct TextParameters {
  kit::Typo Typo = kit::Typo::Body1;
  kit::Align Align = kit::Align::Inherit;
  kit::Color Color = kit::Color::Default;
  // An h1 in place of the typography's own element.
  bool Title = false;
  bool Muted = false;
  std::string Class = {};
  RenderFragment ChildContent = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};
  // A heading of this level (2 to 6) in place of the typography's own
  // element; 0 keeps the typography's. Title wins over it.
  int Level = 0;

  bool operator==(const TextParameters&) const = default;
};

class Text : public ComponentOf<TextParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
