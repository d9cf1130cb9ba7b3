/*
 * Shows a modal overlay whose body depends on whether LinkService is set: an offer to play the
 * song on that service, or a plain statement that no other service can play it. Render hands the
 * overlay its state and leaves the body to RenderContent through a content fragment. Dismissing
 * the overlay and pressing the quiet button both raise OnSkip, while the filled button raises
 * OnSwitch. The dialog does not close itself: Open comes in as a parameter, so the owner has to
 * clear it.
 */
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
                             .ChildContent = Content([](platform::RenderBuilder& c, SwitchServiceDialog& self) {
                               self.RenderContent(c);
                             })});
}

void SwitchServiceDialog::RenderContent(platform::RenderBuilder& b, platform::CallSite site) {
  // The badge needs a service to show, so the whole head is left out without one; LinkService may
  // only be dereferenced under this check.
  if (LinkService) {
    b.OpenElement("div");
    b.Attribute("class", "card-dialog-head");
    b.Component<ServiceBadge>({.Service = *LinkService}, site);
    b.CloseElement();
  }
  KitText(b, kit::Typo::H5, "Not available on " + CurrentService.Name.value_or(""),
          {.Align = kit::Align::Center, .Level = ModalOverlay::TitleLevel}, site);
  if (!LinkService) {
    KitText(b, kit::Typo::Body1, "No other music service can play this song either.", {.Align = kit::Align::Center},
            site);
  } else {
    const std::string other = LinkService->Name.value_or("");
    KitText(b, kit::Typo::Body1, "This song is on " + other + ". Play it there instead?",
            {.Align = kit::Align::Center}, site);
    b.Component<kit::Button>({.Variant = kit::Variant::Filled,
                              .Color = kit::Color::Primary,
                              .Size = kit::Size::Large,
                              .FullWidth = true,
                              .OnClick = OnSwitch,
                              .ChildContent = platform::RenderFragment(
                                  [](platform::RenderBuilder& c, const std::string& service) {
                                    // The fixed words are written as markup, but the service name
                                    // is data and goes in as text.
                                    c.Markup("Play on ");
                                    c.Text(service);
                                  },
                                  other)},
                             site);
  }
  KitButton(b, ButtonLook::QuietAction(), OnSkip, "Skip to the next card", false, site);
}

}  // namespace cantivale::ui
