// The dialog shown over the now-playing screen when the song has no link on
// the service in use: it offers the service that has the song (LinkService),
// or explains that none can play it. Skip (and the backdrop) goes on with
// the next card.
//
//   b.Component<SwitchServiceDialog>([&](SwitchServiceDialog& d) {
//     d.Open = switch_dialog_open_;
//     d.CurrentService = SelectedService();
//     d.LinkService = other_service_;
//     d.OnSwitch = Callback(&CardPlayerPage::SwitchServiceAsync);
//     d.OnSkip = Callback(&CardPlayerPage::NextCardAsync);
//   });
#pragma once

#include <optional>
#include <tuple>

#include "core/music_service.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::ui {

class SwitchServiceDialog : public platform::ComponentBase {
 public:
  bool Open = false;
  // Must be set while open.
  core::MusicService CurrentService;
  // The other service that has the song; none when no other can play it.
  std::optional<core::MusicService> LinkService;
  platform::EventCallback<> OnSwitch;
  platform::EventCallback<> OnSkip;
  static constexpr auto Parameters() {
    return std::tuple(&SwitchServiceDialog::Open, &SwitchServiceDialog::CurrentService,
                      &SwitchServiceDialog::LinkService, &SwitchServiceDialog::OnSwitch,
                      &SwitchServiceDialog::OnSkip);
  }

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderContent(platform::RenderBuilder& b);
};

}  // namespace cantivale::ui
