// Writes one kit button with a plain-text label, in one of the looks the
// screens use again and again: the big primary action, a quiet full-width
// text action, and a small muted action (skip, report).
//
//   KitButton(b, ButtonLook::PrimaryAction(), OnScanNext, "Scan the next card");
//   KitButton(b, ButtonLook::PrimaryAction(), OnConfirm, "Confirm", !SelectedSlot);
//   KitButton(b, ButtonLook::MutedAction(), OnSkip, "Skip this song");
#pragma once

#include <string_view>

#include "platform/kit/kit_options.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

struct ButtonLook {
  platform::kit::Variant Variant = platform::kit::Variant::Text;
  platform::kit::Color Color = platform::kit::Color::Default;
  platform::kit::Size Size = platform::kit::Size::Medium;
  bool FullWidth = false;
  bool Muted = false;

  // Filled, large and full width in the given colour.
  static ButtonLook PrimaryAction(platform::kit::Color color = platform::kit::Color::Primary) {
    return {platform::kit::Variant::Filled, color, platform::kit::Size::Large, true};
  }
  // A full-width text button.
  static ButtonLook QuietAction() { return {.FullWidth = true}; }
  // A small text button in the secondary-text colour.
  static ButtonLook MutedAction() { return {.Size = platform::kit::Size::Small, .Muted = true}; }
};

// A disabled button takes no clicks.
void KitButton(platform::RenderBuilder& b, const ButtonLook& look, platform::EventCallback<> on_click,
               std::string_view label, bool disabled = false, platform::CallSite site = {});

}  // namespace cantivale::ui
