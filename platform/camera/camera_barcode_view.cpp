/*
 * Holds the camera and torch switches and raises Changed only when one of them really changes.
 */
#include "platform/camera/camera_barcode_view.hpp"

namespace cantivale::platform {

void CameraBarcodeView::SetCameraOn(bool on) {
  if (camera_on_ == on) return;
  camera_on_ = on;
  Changed.Raise();
}

void CameraBarcodeView::SetTorchOn(bool on) {
  // A request made while the torch is unavailable counts as off and is not remembered.
  const bool next = on && torch_available_;
  if (torch_on_ == next) return;
  torch_on_ = next;
  Changed.Raise();
}

void CameraBarcodeView::SetTorchAvailable(bool available) {
  torch_available_ = available;
  if (!available) SetTorchOn(false);
}

}  // namespace cantivale::platform
