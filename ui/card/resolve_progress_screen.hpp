// The resolve progress: the scanned code is being looked up, the server
// prepares the song, then the song opens in the named service. Steps before
// Step are done, Step is current, later ones are still to come.
//
//   b.Component<ResolveProgressScreen>({.Step = step_,
//                                       .ServiceName = SelectedService().Name.value_or(""),
//                                       .OnCancel = Callback(&CardPlayerPage::CancelResolve)});
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/resolve_step.hpp"

namespace cantivale::ui {

struct ResolveProgressScreenParameters {
  ResolveStep Step = ResolveStep::Requesting;
  // Ends the third step's label ...
  std::string ServiceName = {};
  // ... unless the song plays as the in-app preview, which opens nowhere.
  bool IsPreview = false;
  platform::EventCallback<> OnCancel = {};

  bool operator==(const ResolveProgressScreenParameters&) const = default;
};

class ResolveProgressScreen : public platform::ComponentOf<ResolveProgressScreenParameters> {
 public:
  // The three steps with their labels, in order.
  std::vector<std::pair<ResolveStep, std::string>> Steps() const;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
