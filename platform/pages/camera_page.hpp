// A native page laid out around a camera view: the camera fills the page; on
// top of it a header (a title over a hint, centred), a viewfinder frame in the
// middle of the remaining height and a row of buttons at the bottom. A page
// built in code derives from it and fills in texts, looks and handlers; the
// host draws the layout.
//
//   class ScannerPage : public CameraPage { ... Title.Text = "Scan"; Buttons.push_back(cancel); };
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/camera_barcode_view.hpp"
#include "platform/pages/native_button.hpp"
#include "platform/pages/native_page.hpp"

namespace cantivale::platform {

struct NativeLabel {
  std::string Text;
  double FontSize = 14;
  bool Bold = false;
  // #RRGGBB or #RRGGBBAA text.
  std::string TextColor = "#FFFFFF";
};

struct ViewfinderFrame {
  double Width = 0;
  double Height = 0;
  double CornerRadius = 0;
  double OutlineThickness = 0;
  std::string OutlineColor = "#FFFFFF";
};

class CameraPage : public NativePage {
 public:
  std::string Background = "#000000";
  std::shared_ptr<CameraBarcodeView> Camera = std::make_shared<CameraBarcodeView>();
  NativeLabel Title;
  NativeLabel Hint;
  ViewfinderFrame Viewfinder;
  // Left to right.
  std::vector<std::shared_ptr<NativeButton>> Buttons;
};

}  // namespace cantivale::platform
