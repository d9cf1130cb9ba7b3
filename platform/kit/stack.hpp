// The kit's stack: a flex box that lays its children out in a column, or in
// a row when Row is set, with a gap between them and the given placement.
//
//   b.Component<kit::Stack>([&](kit::Stack& s) {
//     s.Row = true;
//     s.Justify = kit::Justify::FlexEnd;
//     s.ChildContent = Content(&SetupScreen::RenderFooterButtons);
//   });
#pragma once

#include <string>
#include <tuple>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

class Stack : public ComponentBase {
 public:
  bool Row = false;
  kit::Justify Justify = kit::Justify::FlexStart;
  kit::AlignItems AlignItems = kit::AlignItems::Stretch;
  std::string Class;
  RenderFragment ChildContent;
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes;
  static constexpr auto Parameters() {
    return std::tuple(&Stack::Row, &Stack::Justify, &Stack::AlignItems, &Stack::Class, &Stack::ChildContent,
                      &Stack::Attributes);
  }

 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
