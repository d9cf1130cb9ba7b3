#include "ui/modal_overlay.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void ModalOverlay::Render(platform::RenderBuilder& b) {
  if (!Open) return;
  b.OpenElement("div");
  b.Attribute("class", "modal-backdrop");
  b.OnClick(OnDismiss);
  b.OpenElement("div");
  b.Attribute("class", "modal-panel");
  b.Attribute("role", "dialog");
  b.Attribute("aria-modal", "true");
  if (Label) b.Attribute("aria-label", *Label);
  b.StopPropagation(platform::EventKind::Click);
  b.Markup("<div class=\"modal-grabber\" aria-hidden=\"true\"></div>");
  b.Fragment(ChildContent);
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::ui
