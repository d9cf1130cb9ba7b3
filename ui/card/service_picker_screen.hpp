// The service picker: one row per music service (and the in-app preview),
// each with its badge, name and detail line. A selectable row (its app is
// installed, or it plays in the browser) reports its key at once; any other
// row opens the install panel, which asks before sending the user to the
// app store. The page owns the selection and passes it back as SelectedKey.
//
//   b.Component<ServicePickerScreen>({.Options = options_,
//                                     .SelectedKey = selected_key_,
//                                     .OnInstall = Callback(&CardPlayerPage::InstallServiceAsync),
//                                     .OnSelect = Callback(&CardPlayerPage::SelectService),
//                                     .OnContinue = Callback(&CardPlayerPage::ConfirmService)});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value_types.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/service_option.hpp"

namespace cantivale::ui {

struct ServicePickerScreenParameters {
  // The rows, in display order.
  core::List<ServiceOption> Options = core::MakeList<ServiceOption>();
  // The chosen service's key; absent while nothing is chosen.
  core::Text SelectedKey = {};
  // The user confirmed getting the app of an unavailable service; carries its key.
  platform::EventCallback<std::string> OnInstall = {};
  // A selectable row was tapped; carries its key.
  platform::EventCallback<std::string> OnSelect = {};
  platform::EventCallback<> OnContinue = {};

  bool operator==(const ServicePickerScreenParameters&) const = default;
};

class ServicePickerScreen : public platform::ComponentOf<ServicePickerScreenParameters> {
 public:
  // The row handler: selects a selectable row, else asks about installing.
  platform::Task<void> SelectAsync(ServiceOption option);
  // The install panel's confirm: closes the panel, then raises OnInstall.
  platform::Task<void> ConfirmAsync();
  // The install panel's cancel and its backdrop.
  void CloseConfirm();

  const std::optional<ServiceOption>& PendingOption() const { return pending_option_; }

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderRow(platform::RenderBuilder& b, const ServiceOption& option, platform::CallSite site = {});
  void RenderFooter(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderInstallPanel(platform::RenderBuilder& b, platform::CallSite site = {});
  bool IsSelected(const ServiceOption& option) const;

  std::optional<ServiceOption> pending_option_;
};

}  // namespace cantivale::ui
