#include "ui/card/switch_service_dialog.hpp"

#include "platform/kit/button.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"
#include "ui/service_badge.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

}  // namespace

void SwitchServiceDialog::Render(platform::RenderBuilder& b) {
  b.Component<ModalOverlay>({.Open = Open,
                             .Label = "Song not available",
                             .OnDismiss = OnSkip,
                             .ChildContent = Content(&SwitchServiceDialog::RenderContent)});
}

void SwitchServiceDialog::RenderContent(platform::RenderBuilder& b) {
  if (LinkService) {
    b.OpenElement("div");
    b.Attribute("class", "card-dialog-head");
    b.Component<ServiceBadge>({.Service = *LinkService});
    b.CloseElement();
  }
  KitText(b, kit::Typo::H5, "Not available on " + CurrentService.Name.value_or(""),
          {.Align = kit::Align::Center, .Level = ModalOverlay::TitleLevel});
  if (!LinkService) {
    KitText(b, kit::Typo::Body1, "No other music service can play this song either.", {.Align = kit::Align::Center});
  } else {
    const std::string other = LinkService->Name.value_or("");
    KitText(b, kit::Typo::Body1, "This song is on " + other + ". Play it there instead?",
            {.Align = kit::Align::Center});
    b.Component<kit::Button>({.Variant = kit::Variant::Filled,
                              .Color = kit::Color::Primary,
                              .Size = kit::Size::Large,
                              .FullWidth = true,
                              .OnClick = OnSwitch,
                              .ChildContent = platform::RenderFragment(
                                  [](platform::RenderBuilder& c, const std::string& service) {
                                    c.Markup("Play on ");
                                    c.Text(service);
                                  },
                                  other)});
  }
  KitButton(b, ButtonLook::QuietAction(), OnSkip, "Skip to the next card");
}

}  // namespace cantivale::ui
