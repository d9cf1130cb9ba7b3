/*
 * Turns the single current step into a progress list, with no state beyond the parameters. Steps
 * supplies the labels, Render walks them and compares each with Step, and StepClass picks the
 * styling. The comparisons use <, so the ResolveStep values must ascend in the order in which the
 * steps happen.
 */
#include "ui/card/resolve_progress_screen.hpp"

#include "platform/kit/icon.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

// With Waiting as the current step, Requesting gets the done class, Waiting the current class and
// Opening null, which Render takes as no class attribute at all.
const char* StepClass(ResolveStep step, ResolveStep current) {
  if (step < current) return "card-step--done";
  if (step == current) return "card-step--current";
  return nullptr;
}

}  // namespace

// Built anew on each call, since the last label depends on IsPreview and ServiceName.
std::vector<std::pair<ResolveStep, std::string>> ResolveProgressScreen::Steps() const {
  return {{ResolveStep::Requesting, "Looking up the card"},
          {ResolveStep::Waiting, "Getting the song ready"},
          {ResolveStep::Opening, IsPreview ? std::string("Starting the preview") : "Opening in " + ServiceName}};
}

void ResolveProgressScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("section");
  b.Attribute("class", "card-screen card-status");
  b.OpenElement("div");
  b.Attribute("class", "card-status-hero");
  b.Markup(
      "<div class=\"card-busy\" aria-hidden=\"true\"><span></span><span></span><span></span>"
      "<span></span><span></span></div>");
  b.OpenElement("div");
  b.Attribute("class", "card-title-block");
  KitText(b, kit::Typo::H5, "Finding your song", {.Title = true});
  KitText(b, kit::Typo::Body1, "Hang on, this takes a moment.");
  b.CloseElement();
  b.OpenElement("ol");
  b.Attribute("class", "card-steps");
  for (const auto& [step, label] : Steps()) {
    const char* state = StepClass(step, Step);
    b.OpenElement("li");
    if (state != nullptr) b.Attribute("class", state);
    // Tells assistive technology which item is current, which the class alone conveys only
    // visually.
    if (step == Step) b.Attribute("aria-current", "step");
    b.OpenElement("span");
    b.Attribute("class", "card-step-marker");
    // The marker span is written for every step and only a finished one gets the check mark inside
    // it.
    if (step < Step) {
      b.Component<kit::Icon>({.Name = "check", .Size = kit::Size::Small});
    }
    b.CloseElement();
    b.Markup("<span class=\"card-step-line\" aria-hidden=\"true\"></span>");
    TextElement(b, "span", "card-step-label", label);
    b.CloseElement();
  }
  b.CloseElement();
  b.CloseElement();
  KitButton(b, ButtonLook::QuietAction(), OnCancel, "Cancel");
  b.CloseElement();
}

}  // namespace cantivale::ui
