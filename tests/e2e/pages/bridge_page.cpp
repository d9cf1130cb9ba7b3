/*
 * Draws a page whose handlers change plain fields and whose next render shows those fields as text
 * under fixed element ids. Render writes the counter itself and hands the text field, the select
 * and the dialog to helpers that write into the same builder. Window resumes come from outside the
 * page's own elements: OnInitialized subscribes to them and Dispose ends that subscription.
 */
#include "tests/e2e/pages/bridge_page.hpp"

#include "platform/kit/snackbar_service.hpp"
#include "platform/native/app_data.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/modal_overlay.hpp"

namespace cantivale::e2e {

namespace {

void Paragraph(platform::RenderBuilder& b, platform::FixedName id, const std::string& text) {
  b.OpenElement("p");
  b.Attribute("id", id.View());
  b.Text(text);
  b.CloseElement();
}

void Link(platform::RenderBuilder& b, platform::FixedName id, const char* address, const char* text) {
  b.OpenElement("a");
  b.Attribute("id", id.View());
  b.Attribute("href", address);
  b.Text(text);
  b.CloseElement();
}

}  // namespace

void BridgePage::OnInitialized() {
  window_ = Services().GetRequiredService<platform::AppWindow>();
  // A resume isn't an event of this page's elements, so the handler itself asks for the render
  // that brings the new total to the screen.
  resumed_subscription_ = window_->Resumed.Subscribe([this] {
    ++resumed_;
    StateHasChanged();
  });
}

// The handler captures a bare this, so it must be unsubscribed before the page goes; the stored
// number tells the window which handler to drop.
void BridgePage::Dispose() { window_->Resumed.Unsubscribe(resumed_subscription_); }

void BridgePage::Render(platform::RenderBuilder& b) {
  b.OpenElement("button");
  b.Attribute("id", "counter");
  b.OnClick([](BridgePage& self) { ++self.count_; });
  b.Text("Count: " + std::to_string(count_));
  b.CloseElement();

  RenderTextField(b);
  RenderSelect(b);
  RenderDialog(b);

  b.OpenElement("button");
  b.Attribute("id", "show-message");
  b.OnClick([](BridgePage& self) {
    self.Services().GetRequiredService<platform::kit::SnackbarService>()->Add("Saved the test message",
                                                                              platform::kit::Severity::Success);
  });
  b.Text("Show message");
  b.CloseElement();

  Paragraph(b, "resumed", "Resumed: " + std::to_string(resumed_));
  Paragraph(b, "app-data", platform::AppDataDirectory().string());

  Link(b, "to-history", "/history", "History page");
  Link(b, "to-scan", "/scan", "Scanner page");
  Link(b, "to-rows", "/rows", "Rows page");
}

void BridgePage::RenderTextField(platform::RenderBuilder& b) {
  b.OpenElement("input");
  b.Attribute("id", "name");
  b.Attribute("value", live_);
  // Input keeps live_ in step with the field, whose value is drawn from it, while change sets only
  // committed_. After typing "ab" without leaving the field, the lines read "Live: ab" and an
  // empty "Committed: ".
  b.OnInput([](BridgePage& self, std::string value) { self.live_ = std::move(value); });
  b.OnChange([](BridgePage& self, std::string value) { self.committed_ = std::move(value); });
  b.CloseElement();
  Paragraph(b, "live", "Live: " + live_);
  Paragraph(b, "committed", "Committed: " + committed_);
}

void BridgePage::RenderSelect(platform::RenderBuilder& b) {
  b.OpenElement("select");
  b.Attribute("id", "colour");
  b.OnChange([](BridgePage& self, std::string value) { self.colour_ = std::move(value); });
  for (const char* colour : {"red", "green", "blue"}) {
    b.OpenElement("option");
    b.Attribute("value", colour);
    // colour_ is a std::string, so this compares text, not pointers. It starts as "green", so the
    // second option is the one selected at first.
    b.Attribute("selected", colour_ == colour);
    b.Text(colour);
    b.CloseElement();
  }
  b.CloseElement();
  Paragraph(b, "selected", "Colour: " + colour_);
}

void BridgePage::RenderDialog(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("button");
  b.Attribute("id", "open-dialog");
  b.OnClick([](BridgePage& self) { self.dialog_open_ = true; });
  b.Text("Open dialog");
  b.CloseElement();
  Paragraph(b, "dismissals", "Dismissed: " + std::to_string(dismissals_));

  b.Component<ui::ModalOverlay>({.Open = dialog_open_,
                                 .Label = "Test dialog",
                                 .OnDismiss = Callback([](BridgePage& self) {
                                   // The page owns the open flag, so a dismissal must clear it
                                   // here; otherwise the next render would pass Open as true
                                   // again.
                                   self.dialog_open_ = false;
                                   ++self.dismissals_;
                                 }),
                                 .ChildContent =
                                     [](platform::RenderBuilder& c) {
                                       c.OpenElement("p");
                                       c.Attribute("id", "dialog-text");
                                       c.Text("A dialog panel");
                                       c.CloseElement();
                                     }},
                                site);
}

}  // namespace cantivale::e2e
