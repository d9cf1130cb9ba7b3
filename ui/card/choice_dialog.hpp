// The dialog shown over the start view when playing in the chosen service's
// app needs the user's go-ahead first: ask for it, use previews instead, or
// go on without (skip; also the backdrop).
//
//   b.Component<ChoiceDialog>({.Open = choice_dialog_open_,
//                              .ServiceName = SelectedService().Name.value_or(""),
//                              .OnRequest = Callback(&CardPlayerPage::RequestServiceAccess),
//                              .OnUsePreview = Callback(&CardPlayerPage::UsePreviewAsync),
//                              .OnSkip = Callback(&CardPlayerPage::SkipServiceAccessAsync)});
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::ui {

struct ChoiceDialogParameters {
  bool Open = false;
  // The chosen service, named twice in the text.
  std::string ServiceName = {};
  platform::EventCallback<> OnRequest = {};
  platform::EventCallback<> OnUsePreview = {};
  platform::EventCallback<> OnSkip = {};

  bool operator==(const ChoiceDialogParameters&) const = default;
};

class ChoiceDialog : public platform::ComponentOf<ChoiceDialogParameters> {
 public:
  // The dialog's title and its accessible label.
  static constexpr std::string_view Title = "Allow playback?";

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderContent(platform::RenderBuilder& b, platform::CallSite site = {});
};

}  // namespace cantivale::ui
