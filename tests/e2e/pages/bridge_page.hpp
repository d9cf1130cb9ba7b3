// A test page for the browser bridge: a counter, a text field with live and
// committed values, a select, a modal overlay, a snackbar message, links to
// the history, scanner and rows pages, how often the window was resumed and
// the folder the app keeps its files in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/app_window.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

class BridgePage : public platform::ComponentBase {
 protected:
  void OnInitialized() override;
  void Render(platform::RenderBuilder& b) override;
  void Dispose() override;

 private:
  void RenderTextField(platform::RenderBuilder& b);
  void RenderSelect(platform::RenderBuilder& b);
  void RenderDialog(platform::RenderBuilder& b, platform::CallSite site = {});

  int count_ = 0;
  std::string live_;
  std::string committed_;
  std::string colour_ = "green";
  bool dialog_open_ = false;
  int dismissals_ = 0;
  int resumed_ = 0;
  std::shared_ptr<platform::AppWindow> window_;
  std::uint64_t resumed_subscription_ = 0;
};

}  // namespace cantivale::e2e
