// The start view of the card mode: three ways to play (party game, solo
// game, scan cards) and, in the footer, the chosen music service with a way
// back to the service picker. The page keeps the choice; the screen only
// reports the tapped option.
//
//   b.Component<StartScreen>({.Service = SelectedService(),
//                             .OnPick = Callback(&CardPlayerPage::PickStartOption),
//                             .OnBack = Callback(&CardPlayerPage::ShowServicePicker)});
#pragma once

#include <string_view>

#include "core/music_service.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/start_option.hpp"

namespace cantivale::ui {

struct StartScreenParameters {
  // Must be set: the service named in the footer.
  core::MusicService Service = {};
  platform::EventCallback<StartOption> OnPick = {};
  // The header's back button and the footer's service button.
  platform::EventCallback<> OnBack = {};

  bool operator==(const StartScreenParameters&) const = default;
};

class StartScreen : public platform::ComponentOf<StartScreenParameters> {
 public:
  // Leads the chosen service's name here and on the service picker.
  static constexpr std::string_view ServiceLeadIn = "Playing with ";

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
