// The kit's round icon button. AriaLabel names it for assistive technology,
// since it shows no text. The icon is an icon-font name; a caller with its
// own drawing leaves Icon empty and passes the drawing as ChildContent.
//
//   b.Component<kit::IconButton>([&](kit::IconButton& k) {
//     k.Icon = "arrow_back";
//     k.AriaLabel = "Back";
//     k.OnClick = OnBack;
//   });
#pragma once

#include <string>
#include <tuple>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

class IconButton : public ComponentBase {
 public:
  std::string Icon;
  std::string AriaLabel;
  kit::Color Color = kit::Color::Default;
  kit::Size Size = kit::Size::Medium;
  bool Disabled = false;
  std::string Class;
  EventCallback<> OnClick;
  RenderFragment ChildContent;
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes;
  static constexpr auto Parameters() {
    return std::tuple(&IconButton::Icon, &IconButton::AriaLabel, &IconButton::Color, &IconButton::Size,
                      &IconButton::Disabled, &IconButton::Class, &IconButton::OnClick, &IconButton::ChildContent,
                      &IconButton::Attributes);
  }

 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
