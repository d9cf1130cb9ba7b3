// The modal overlay every dialog of the app uses: a dimmed backdrop with a
// panel (a bottom sheet on phones) that holds the dialog's content. The
// caller owns Open: the overlay never closes itself. A click on the backdrop
// raises OnDismiss; clicks inside the panel never reach the backdrop. The
// backdrop is the dialog's dismiss element (data-dismiss): the shell clicks
// it when the player presses Escape in the dialog, and, for a dialog that
// closes on back, on the system back too.
//
//   b.Component<ModalOverlay>({.Open = quit_prompt_open_,
//                              .Label = "Leave the game?",
//                              .OnDismiss = Callback(&GamePage::CloseQuitPrompt),
//                              .ChildContent = Content([](platform::RenderBuilder& c, GamePage& self) { ... })});
#pragma once

#include "core/value_types.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::ui {

struct ModalOverlayParameters {
  bool Open = false;
  // The dialog's accessible label; none when absent.
  core::Text Label = {};
  platform::EventCallback<> OnDismiss = {};
  platform::RenderFragment ChildContent = {};
  // The system back dismisses it: for a sheet that is a screen's own view
  // state, which no page's back handling knows of. A page's own dialogs take
  // back in the page's handler instead, which may do more than dismiss.
  bool ClosesOnBack = false;

  bool operator==(const ModalOverlayParameters&) const = default;
};

class ModalOverlay : public platform::ComponentOf<ModalOverlayParameters> {
 public:
  // The heading level of a dialog's title: the first under the page's h1.
  static constexpr int TitleLevel = 2;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
