// Short forms for the kit pieces the game screens use most: a kit text of one
// typography holding one escaped text, a fragment that writes one text (a
// button's label), the screens' main button (large, filled, primary, full
// width) and their quiet button (small, muted text). A fragment keeps its own
// copy of the text, since the kit component may run it again later.
//
//   KitText(b, kit::Typo::Caption, StartHint(), {.Align = kit::Align::Center, .Muted = true});
//   k.ChildContent = TextFragment("Start");
//   WriteMainButton(b, "Start game", !CanStart(), OnStart);
#pragma once

#include <string>
#include <string_view>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::ui {

struct KitTextOptions {
  platform::kit::Align Align = platform::kit::Align::Inherit;
  bool Muted = false;
  std::string Class = {};
  platform::kit::ExtraAttributes Attributes = {};
};

platform::RenderFragment TextFragment(std::string_view text);

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, KitTextOptions options = {},
             platform::CallSite site = {});

void WriteMainButton(platform::RenderBuilder& b, std::string_view label, bool disabled,
                     const platform::EventCallback<>& on_click, platform::CallSite site = {});

void WriteQuietButton(platform::RenderBuilder& b, std::string_view label, const platform::EventCallback<>& on_click,
                      platform::CallSite site = {});

}  // namespace cantivale::ui
