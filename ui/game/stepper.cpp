/*
 * Writes two icon buttons with a value between them, entirely from the options passed in. It keeps
 * no state and checks no range: a tap goes to the caller's callback, and a new value or disabled
 * flag shows when the caller renders again with changed options.
 */
#include "ui/game/stepper.hpp"

#include "platform/kit/icon_button.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

void StepButton(platform::RenderBuilder& b, std::string icon, const std::string& label, bool disabled,
                const platform::EventCallback<>& on_click, platform::CallSite site) {
  b.Component<kit::IconButton>(
      {.Icon = std::move(icon), .AriaLabel = label, .Disabled = disabled, .OnClick = on_click}, site);
}

}  // namespace

// Both buttons always render, minus first, so the caller's site with their order tells them apart.
void WriteStepper(platform::RenderBuilder& b, const StepperOptions& stepper, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "stepper");
  StepButton(b, "remove", stepper.MinusLabel, stepper.MinusDisabled, stepper.OnMinus, site);
  b.OpenElement("span");
  b.Attribute("class", "stepper-value");
  b.Attribute("aria-live", "polite");
  // Without a label the attribute is left out altogether, so the visible text stays what a screen
  // reader reads.
  if (stepper.ValueLabel) b.Attribute("aria-label", *stepper.ValueLabel);
  b.Text(stepper.Value);
  b.CloseElement();
  StepButton(b, "add", stepper.PlusLabel, stepper.PlusDisabled, stepper.OnPlus, site);
  b.CloseElement();
}

}  // namespace cantivale::ui
