/*
 * Mirrors the service's message list on the page and gives each message one hide timer. A change
 * in the service calls OnMessagesChanged, which starts timers for ids it has not timed yet and
 * asks for a new render. A timer running out and a click on the close button both go through the
 * service's Remove, whose notification brings control back to OnMessagesChanged.
 */
#include "platform/kit/snackbar_host.hpp"

#include <string>
#include <string_view>

#include "platform/async/task.hpp"
#include "platform/kit/class_list.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/icon_markup.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::platform::kit {

namespace {

std::string_view SeverityIcon(Severity severity) {
  switch (severity) {
    case Severity::Info:
      return "info";
    case Severity::Success:
      return "check_circle";
    case Severity::Warning:
      return "warning";
    case Severity::Error:
      return "error";
    case Severity::Normal:
      break;
  }
  return {};
}

bool IsUrgent(Severity severity) { return severity == Severity::Warning || severity == Severity::Error; }

}  // namespace

void SnackbarHost::OnInitialized() {
  service_ = Services().GetRequiredService<SnackbarService>();
  clock_ = Services().GetRequiredService<IClock>();
  subscription_ = service_->Subscribe([this] { OnMessagesChanged(); });
  // Messages added before the host subscribed raised no notification for it, so they are picked up
  // here.
  OnMessagesChanged();
}

void SnackbarHost::Dispose() {
  service_->Unsubscribe(subscription_);
  timers_.Cancel();
}

void SnackbarHost::OnMessagesChanged() {
  std::unordered_set<std::uint64_t> shown;
  for (const SnackbarMessage& message : service_->Messages()) {
    shown.insert(message.Id);
    // With timed_ at {1, 2} and messages 2 and 3 in the service, only 3 gets a timer; timed_ then
    // becomes {2, 3}, which forgets ids that are gone.
    if (!timed_.contains(message.Id)) StartHideTimer(message.Id);
  }
  timed_ = std::move(shown);
  StateHasChanged();
}

void SnackbarHost::StartHideTimer(std::uint64_t id) {
  // A message closed early leaves its timer running; the later Remove finds no such id and does
  // nothing.
  InvokeAsync([service = service_, clock = clock_, id, token = timers_.Token()]() -> Task<void> {
    co_await clock->DelayAsync(service->VisibleDuration, token);
    service->Remove(id);
  });
}

void SnackbarHost::Render(RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "kit-snackbar-host");
  for (const SnackbarMessage& message : service_->Messages()) RenderMessage(b, message);
  b.CloseElement();
}

void SnackbarHost::RenderMessage(RenderBuilder& b, const SnackbarMessage& message, CallSite site) {
  b.OpenElement("div");
  // Keyed by id rather than position, since messages can leave the front or the middle of the
  // list.
  b.SetKey("snackbar-" + std::to_string(message.Id));
  b.Attribute("class", ClassList({"kit-snackbar", "kit-snackbar-" + std::string(ClassSuffix(message.Severity))}));
  b.Attribute("role", IsUrgent(message.Severity) ? "alert" : "status");
  if (std::string_view icon = SeverityIcon(message.Severity); !icon.empty()) WriteIcon(b, icon, "kit-snackbar-icon");
  b.OpenElement("div");
  b.Attribute("class", "kit-snackbar-text");
  b.Text(message.Text);
  b.CloseElement();
  b.Component<IconButton>(
      std::to_string(message.Id),
      {.Icon = "close",
       .AriaLabel = "Close",
       .Color = Color::Inherit,
       .Size = Size::Small,
       .OnClick = Callback([](SnackbarHost& self, std::uint64_t id) { self.service_->Remove(id); }, message.Id)},
      site);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
