// Writes a card screen's header: one icon button, at the start (back) or at
// the end (close) of the row.
//
//   ScreenHeader(b, "arrow_back", "Back to music services", OnBack, HeaderSide::Start);
#pragma once

#include <string>

#include "platform/runtime/call_site.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

enum class HeaderSide { Start, End };

void ScreenHeader(platform::RenderBuilder& b, std::string icon, std::string label, platform::EventCallback<> on_click,
                  HeaderSide side, platform::CallSite site = {});

}  // namespace cantivale::ui
