/*
 * Lists the services and routes a tap in one of two ways: a selectable row reports its key through
 * OnSelect, any other row is stored in pending_option_. That member is the screen's only state,
 * and it alone decides whether the install panel is open. ConfirmAsync and CloseConfirm both clear
 * it, the first also raising OnInstall. The selection itself comes in as SelectedKey, which drives
 * the row highlight, the Continue button and the footer caption.
 */
#include "ui/card/service_picker_screen.hpp"

#include "platform/async/task.hpp"
#include "platform/kit/class_list.hpp"
#include "platform/kit/icon.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/card/start_screen.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"
#include "ui/service_badge.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr const char* kEmblemIcon = "album";

std::string NameOf(const ServiceOption& option) { return option.Service.Name.value_or(""); }

void RenderEmblem(platform::RenderBuilder& b, const char* css_class, platform::CallSite site = {}) {
  b.OpenElement("span");
  b.Attribute("class", css_class);
  b.Attribute("aria-hidden", "true");
  b.Component<kit::Icon>({.Name = kEmblemIcon}, site);
  b.CloseElement();
}

// The row's trailing mark: selected, nothing for an installed app, plays in
// the browser, or needs the app.
const char* TrailingMark(const ServiceOption& option, bool selected) {
  // The order of the tests sets the priority. A selected service shows the check even when it is
  // not installed, and an installed one that also opens in the browser shows no mark.
  if (selected) return "check_circle";
  if (option.Installed) return nullptr;
  if (option.OpensInBrowser) return "language";
  return "download";
}

}  // namespace

// The has_value test matters because two absent keys compare equal: without it, an option that has
// no key would look selected while nothing is chosen.
bool ServicePickerScreen::IsSelected(const ServiceOption& option) const {
  return SelectedKey.has_value() && option.Service.Key == SelectedKey;
}

// The option is taken by value so that the coroutine owns it. A reference into Options could
// dangle if the owner replaced the list while OnSelect is awaited.
platform::Task<void> ServicePickerScreen::SelectAsync(ServiceOption option) {
  if (option.Selectable()) {
    co_await OnSelect.InvokeAsync(option.Service.Key.value_or(""));
  } else {
    // Storing the option is what opens the panel, since Render derives the overlay's Open from it.
    // A later unavailable choice replaces the earlier one.
    pending_option_ = std::move(option);
  }
}

platform::Task<void> ServicePickerScreen::ConfirmAsync() {
  // Nothing is pending once the panel has been confirmed or dismissed, so a repeated confirm ends
  // here and does not raise OnInstall twice.
  if (!pending_option_) co_return;
  // The key is copied out first because the reset destroys the option that holds it. The reset
  // comes before the await so that the panel does not stay pending while OnInstall runs.
  std::string key = pending_option_->Service.Key.value_or("");
  pending_option_.reset();
  co_await OnInstall.InvokeAsync(std::move(key));
}

void ServicePickerScreen::CloseConfirm() { pending_option_.reset(); }

void ServicePickerScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("section");
  b.Attribute("class", "card-screen card-picker");

  b.OpenElement("div");
  b.Attribute("class", "card-brand");
  RenderEmblem(b, "card-brand-emblem");
  b.Markup("<span class=\"card-brand-name\">Cantivale</span>");
  b.CloseElement();

  b.OpenElement("div");
  b.Attribute("class", "card-title-block");
  KitText(b, kit::Typo::H4, "How should songs play?", {.Title = true});
  KitText(b, kit::Typo::Body1, "Pick your music app, or play short previews right here.");
  b.CloseElement();

  b.OpenElement("div");
  b.Attribute("class", "card-service-list");
  // A null list is allowed and leaves the container empty. The footer makes the same check.
  if (Options) {
    for (const ServiceOption& option : *Options) RenderRow(b, option);
  }
  b.CloseElement();

  RenderFooter(b);

  // The overlay is part of every render, and opening or closing it only changes its Open
  // parameter. Dismissing it runs the same handler as the "Not now" button.
  b.Component<ModalOverlay>({.Open = pending_option_.has_value(),
                             .Label = "Get the app",
                             .OnDismiss = Callback(&ServicePickerScreen::CloseConfirm),
                             .ChildContent = Content([](platform::RenderBuilder& c, ServicePickerScreen& self) {
                               self.RenderInstallPanel(c);
                             }),
                             .ClosesOnBack = true});

  b.CloseElement();
}

void ServicePickerScreen::RenderRow(platform::RenderBuilder& b, const ServiceOption& option,
                                    platform::CallSite site) {
  const bool selected = IsSelected(option);
  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("class", kit::ClassList({"card-service-row", selected ? "card-service-row--selected" : "",
                                       option.Selectable() ? "" : "card-service-row--unavailable"}));
  // The rows act as toggle buttons, so the state is written as "false" too; leaving the attribute
  // out would make them plain buttons to a screen reader.
  b.Attribute("aria-pressed", selected ? "true" : "false");
  // Unavailable rows get the handler as well, because tapping one is how the install panel is
  // reached.
  b.OnClick(&ServicePickerScreen::SelectAsync, option);
  b.Component<ServiceBadge>({.Service = option.Service}, site);
  b.OpenElement("span");
  b.Attribute("class", "card-service-text");
  TextElement(b, "span", "card-service-name", NameOf(option));
  TextElement(b, "span", "card-service-detail", option.DetailText.value_or(""));
  b.CloseElement();
  if (const char* mark = TrailingMark(option, selected)) {
    b.Component<kit::Icon>({.Name = mark, .Class = "card-service-mark"}, site);
  }
  b.CloseElement();
}

void ServicePickerScreen::RenderFooter(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("footer");
  b.Attribute("class", "card-picker-footer");
  // The button is disabled while SelectedKey is absent, so OnContinue is not offered before a
  // choice.
  KitButton(b, ButtonLook::PrimaryAction(), OnContinue, "Continue", !SelectedKey.has_value(), site);
  // Points into Options and is used only within this call. If several options shared the key, the
  // first one would supply the caption.
  const ServiceOption* chosen = nullptr;
  if (Options) {
    for (const ServiceOption& option : *Options) {
      if (IsSelected(option)) {
        chosen = &option;
        break;
      }
    }
  }
  KitText(b, kit::Typo::Caption,
          chosen ? std::string(StartScreen::ServiceLeadIn) + NameOf(*chosen) : "No music service chosen yet",
          {.Align = kit::Align::Center}, site);
  b.CloseElement();
}

void ServicePickerScreen::RenderInstallPanel(platform::RenderBuilder& b, platform::CallSite site) {
  // The option is dereferenced below, so the panel writes nothing when none is pending.
  if (!pending_option_) return;
  const ServiceOption& option = *pending_option_;
  const std::string name = NameOf(option);
  b.OpenElement("div");
  b.Attribute("class", "card-dialog-head");
  RenderEmblem(b, "card-dialog-emblem", site);
  b.Component<kit::Icon>({.Name = "sync_alt", .Class = "card-dialog-link-icon"}, site);
  b.Component<ServiceBadge>({.Service = option.Service}, site);
  b.CloseElement();
  KitText(b, kit::Typo::H5, "Get " + name + "?", {.Align = kit::Align::Center, .Level = ModalOverlay::TitleLevel},
          site);
  KitText(b, kit::Typo::Body2,
          name + " is not on this phone yet. Install it from the app store, then come back and pick it here.",
          {.Align = kit::Align::Center}, site);
  KitButton(b, ButtonLook::PrimaryAction(), Callback(&ServicePickerScreen::ConfirmAsync), "Open the app store", false,
            site);
  KitButton(b, ButtonLook::QuietAction(), Callback(&ServicePickerScreen::CloseConfirm), "Not now", false, site);
}

}  // namespace cantivale::ui
