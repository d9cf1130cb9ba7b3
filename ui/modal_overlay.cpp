#include "ui/modal_overlay.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void ModalOverlay::Render(platform::RenderBuilder& b) {
  if (!Open) return;
  b.OpenElement("div");
  b.Attribute("class", "modal-backdrop");
  // The shell clicks the dialog's data-dismiss element on Escape.
  b.Attribute("data-dismiss", "");
  // The shell gives the sheet a history entry of its own and clicks it on back.
  if (ClosesOnBack) b.Attribute("data-dismiss-on-back", "");
  b.OnClick(OnDismiss);
  b.OpenElement("div");
  b.Attribute("class", "modal-panel");
  b.Attribute("role", "dialog");
  b.Attribute("aria-modal", "true");
  b.Attribute("tabindex", "-1");
  if (Label) b.Attribute("aria-label", *Label);
  b.StopPropagation(platform::EventKind::Click);
  b.Markup("<div class=\"modal-grabber\" aria-hidden=\"true\"></div>");
  b.Fragment(ChildContent);
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::ui
