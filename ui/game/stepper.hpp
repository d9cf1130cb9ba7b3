// A minus / value / plus stepper of the set-up screen's game card. The value
// sits in a polite live region so a screen reader hears each change; a value
// with its own label (the no-limit symbol) carries it as aria-label.
//
//   WriteStepper(b, {.Value = "10", .MinusLabel = "Fewer cards", .PlusLabel = "More cards",
//                    .MinusDisabled = target <= 3, .OnMinus = ..., .OnPlus = ...});
#pragma once

#include <string>

#include "core/value_types.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::platform {
class RenderBuilder;
}

namespace cantivale::ui {

struct StepperOptions {
  std::string Value;
  core::Text ValueLabel = std::nullopt;
  std::string MinusLabel;
  std::string PlusLabel;
  bool MinusDisabled = false;
  bool PlusDisabled = false;
  platform::EventCallback<> OnMinus = {};
  platform::EventCallback<> OnPlus = {};
};

void WriteStepper(platform::RenderBuilder& b, const StepperOptions& stepper, platform::CallSite site = {});

}  // namespace cantivale::ui
