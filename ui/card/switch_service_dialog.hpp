// The dialog shown over the now-playing screen when the song has no link on
// the service in use: it offers the service that has the song (LinkService),
// or explains that none can play it. Skip (and the backdrop) goes on with
// the next card.
//
//   b.Component<SwitchServiceDialog>({.Open = switch_dialog_open_,
//                                     .CurrentService = SelectedService(),
//                                     .LinkService = other_service_,
//                                     .OnSwitch = Callback(&CardPlayerPage::SwitchServiceAsync),
//                                     .OnSkip = Callback(&CardPlayerPage::NextCardAsync)});
#pragma once

#include <optional>

#include "core/music_service.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::ui {

struct SwitchServiceDialogParameters {
  bool Open = false;
  // Must be set while open.
  core::MusicService CurrentService = {};
  // The other service that has the song; none when no other can play it.
  std::optional<core::MusicService> LinkService = {};
  platform::EventCallback<> OnSwitch = {};
  platform::EventCallback<> OnSkip = {};

  bool operator==(const SwitchServiceDialogParameters&) const = default;
};

class SwitchServiceDialog : public platform::ComponentOf<SwitchServiceDialogParameters> {
 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderContent(platform::RenderBuilder& b, platform::CallSite site = {});
};

}  // namespace cantivale::ui
