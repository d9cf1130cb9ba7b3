/*
 * Draws one of two layouts, chosen by ShowIllustration, with exactly one scan control in each: the
 * large button at the end of Render, or the tap button that RenderVisual adds beside the
 * illustration. Both raise OnScan. The service row is common to both, but its torch button belongs
 * to the illustration layout. The screen holds no state, so the count and the torch show what the
 * owner last passed in.
 */
#include "ui/card/scan_prompt_screen.hpp"

#include "platform/async/task.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/icon.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/kit_text.hpp"
#include "ui/qr_illustration.hpp"
#include "ui/service_badge.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

// The same icon as the scan-cards row of the start screen.
constexpr const char* kScanIcon = "qr_code_scanner";
constexpr const char* kScanLabel = "Scan a card";

}  // namespace

// Only exactly 1 takes the singular, so 0 and 2 both end in "cards".
std::string ScanPromptScreen::Caption(int scan_count) {
  return "Played so far: " + std::to_string(scan_count) + (scan_count == 1 ? " card" : " cards");
}

void ScanPromptScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("section");
  b.Attribute("class", ShowIllustration ? "card-screen card-scan card-scan--illustration" : "card-screen card-scan");
  RenderVisual(b);
  RenderServiceRow(b);
  KitText(b, kit::Typo::H6, "Ready for the next card", {.Title = true});
  KitText(b, kit::Typo::Body2, Caption(ScanCount));
  // The illustration layout already has its scan button from RenderVisual, so a second one here
  // would duplicate the action.
  if (!ShowIllustration) {
    b.Component<kit::Button>({.Variant = kit::Variant::Filled,
                              .Color = kit::Color::Primary,
                              .Size = kit::Size::Large,
                              .FullWidth = true,
                              .StartIcon = kScanIcon,
                              .OnClick = OnScan,
                              .ChildContent = [](platform::RenderBuilder& c) { c.Text(kScanLabel); }});
  }
  b.CloseElement();
}

void ScanPromptScreen::RenderVisual(platform::RenderBuilder& b, platform::CallSite site) {
  if (!ShowIllustration) {
    b.OpenElement("div");
    b.Attribute("class", "card-scan-visual");
    // The icon is decoration in this layout. The button below carries the same meaning as text, so
    // the icon is hidden from screen readers.
    b.Attribute("aria-hidden", "true");
    b.Component<kit::Icon>({.Name = kScanIcon, .Style = "font-size:72px;"}, site);
    b.CloseElement();
    return;
  }
  b.Component<QrIllustration>({}, site);
  b.OpenElement("button");
  // Without an explicit type, an HTML button inside a form would submit it.
  b.Attribute("type", "button");
  b.Attribute("class", "card-scan-tap");
  // The button's only content is an icon hidden from assistive technology, so this label is its
  // whole accessible name.
  b.Attribute("aria-label", kScanLabel);
  b.OnClick(OnScan);
  b.Markup("<span class=\"material-symbols-outlined\" aria-hidden=\"true\">photo_camera</span>");
  b.CloseElement();
}

void ScanPromptScreen::RenderServiceRow(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "card-scan-service-row");
  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("class", "card-scan-service");
  // The name starts with what the chip shows, so a player who says it can find it.
  b.Attribute("aria-label", Service.Name.value_or("") + ": change music service");
  b.OnClick(OnChangeService);
  b.Component<ServiceBadge>({.Service = Service, .Size = 42}, site);
  TextElement(b, "span", "card-scan-service-name", Service.Name.value_or(""));
  b.Component<kit::Icon>({.Name = "expand_more", .Size = kit::Size::Small}, site);
  b.CloseElement();
  // The torch button is a sibling of the service button, not a child, because HTML does not allow
  // one button inside another.
  if (ShowIllustration) {
    b.Component<kit::IconButton>({.Icon = TorchOn ? "flashlight_on" : "flashlight_off",
                                  .AriaLabel = "Torch",
                                  .Color = TorchOn ? kit::Color::Primary : kit::Color::Default,
                                  .OnClick = Callback([](ScanPromptScreen& self) -> platform::Task<void> {
                                    // Sends the opposite of the current state: with TorchOn false
                                    // it reports true. TorchOn is read when the tap is handled,
                                    // and until the owner passes the new value back, another tap
                                    // reports the same value again.
                                    co_await self.OnTorchChanged.InvokeAsync(!self.TorchOn);
                                  })},
                                 site);
  }
  b.CloseElement();
}

}  // namespace cantivale::ui
