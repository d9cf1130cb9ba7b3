// The kit's stack: a flex box that lays its children out in a column, or in
// a row when Row is set, with a gap between them and the given placement.
//
//   b.Component<kit::Stack>({.Row = true,
//                            .Justify = kit::Justify::FlexEnd,
//                            .ChildContent = Content(&SetupScreen::RenderFooterButtons)});
#pragma once

#include <string>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

struct StackParameters {
  bool Row = false;
  kit::Justify Justify = kit::Justify::FlexStart;
  kit::AlignItems AlignItems = kit::AlignItems::Stretch;
  std::string Class = {};
  RenderFragment ChildContent = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const StackParameters&) const = default;
};

class Stack : public ComponentOf<StackParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
