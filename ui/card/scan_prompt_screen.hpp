// The scan prompt: ready for the next card. Shows the service in use (a tap
// goes back to the service picker), how many cards were played, and the scan
// action -- a big button in the compact layout, a tap on the illustration
// with a torch toggle in the illustration layout.
//
//   b.Component<ScanPromptScreen>({.Service = SelectedService(),
//                                  .ScanCount = scan_count_,
//                                  .ShowIllustration = false,
//                                  .OnScan = Callback(&CardPlayerPage::ScanAsync),
//                                  .OnChangeService = Callback(&CardPlayerPage::ShowServicePicker)});
#pragma once

#include <string>

#include "core/music_service.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::ui {

struct ScanPromptScreenParameters {
  // Must be set: the service shown on the service button.
  core::MusicService Service = {};
  // Cards played so far in this visit.
  int ScanCount = 0;
  bool ShowIllustration = true;
  // Illustration layout only.
  bool TorchOn = false;
  // Carries the new torch state; the screen does not change TorchOn itself.
  platform::EventCallback<bool> OnTorchChanged = {};
  platform::EventCallback<> OnScan = {};
  platform::EventCallback<> OnChangeService = {};

  bool operator==(const ScanPromptScreenParameters&) const = default;
};

class ScanPromptScreen : public platform::ComponentOf<ScanPromptScreenParameters> {
 public:
  // "Played so far: 1 card", "Played so far: 0 cards".
  static std::string Caption(int scan_count);

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderVisual(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderServiceRow(platform::RenderBuilder& b, platform::CallSite site = {});
};

}  // namespace cantivale::ui
