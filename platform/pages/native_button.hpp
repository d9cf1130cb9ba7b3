// A button of a native page: its text, which may change while shown, its
// look, and its click, raised by the host on the UI thread.
//
//   auto torch = std::make_shared<NativeButton>();
//   torch->SetText("Torch on");
//   torch->Clicked.Subscribe([this] { OnTorchClicked(); });
#pragma once

#include <string>

#include "platform/events/event_source.hpp"

namespace cantivale::platform {

class NativeButton {
 public:
  struct Look {
    // Colours as #RRGGBB or #RRGGBBAA text.
    std::string Background = "#FFFFFF";
    std::string TextColor = "#000000";
    bool Bold = false;
    double CornerRadius = 0;
    double Width = 0;
    double Height = 0;
  };

  Look Style;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  EventSource<> Clicked;
  // The text changed; the host shows the new one.
  EventSource<> Changed;

 private:
  std::string text_;
};

}  // namespace cantivale::platform
