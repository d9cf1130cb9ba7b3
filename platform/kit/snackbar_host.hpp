// The kit's snackbar host: shows the messages of the scope's SnackbarService
// at the bottom of the page, each with its severity's colour and icon and a
// close button, and removes each after the service's VisibleDuration on the
// scope's clock (IClock).
// Place it once per page tree (the app layout does).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "platform/async/cancellation.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::platform::kit {

class SnackbarHost : public ComponentBase {
 protected:
  void OnInitialized() override;
  void Render(RenderBuilder& b) override;
  void Dispose() override;

 private:
  void OnMessagesChanged();
  void StartHideTimer(std::uint64_t id);
  void RenderMessage(RenderBuilder& b, const SnackbarMessage& message, CallSite site = {});

  std::shared_ptr<SnackbarService> service_;
  std::shared_ptr<IClock> clock_;
  std::uint64_t subscription_ = 0;
  std::unordered_set<std::uint64_t> timed_;
  CancellationSource timers_;
};

}  // namespace cantivale::platform::kit
