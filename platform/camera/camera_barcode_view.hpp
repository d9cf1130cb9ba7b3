// The camera barcode-scanner view of a native page. The page sets what the
// camera should do (its options, camera on or off, torch, paused scanning)
// and subscribes to DetectionFinished; the host that shows the page follows
// those states, says whether the camera offers a torch and reports the codes
// it reads.
//
//   auto view = std::make_shared<CameraBarcodeView>();
//   view->DetectionFinished.Subscribe([](const BarcodeResults& codes) { ... });  // before it is shown
//   view->SetCameraOn(true);
//
// Threads: the host decodes on a thread of its own but raises
// DetectionFinished on the UI thread; PauseScanning may be read and set from
// any thread. Everything else belongs to the UI thread.
#pragma once

#include <atomic>

#include "platform/camera/barcode_result.hpp"
#include "platform/events/event_source.hpp"

namespace cantivale::platform {

enum class CaptureQuality { Low, Medium, High };

// The view reads QR codes only and reads every frame, without a pause
// between detection passes.
struct CameraBarcodeOptions {
  CaptureQuality Quality = CaptureQuality::Medium;
  bool VibrateOnDetection = false;
  bool TapToFocus = false;
};

class CameraBarcodeView {
 public:
  CameraBarcodeOptions Options;

  bool IsCameraOn() const { return camera_on_; }
  void SetCameraOn(bool on);

  // The torch stays off while the camera offers none, so IsTorchOn is the real state.
  bool IsTorchOn() const { return torch_on_; }
  void SetTorchOn(bool on);
  // Set by the host once it knows what the running camera offers; no torch also turns it off.
  void SetTorchAvailable(bool available);

  bool IsScanningPaused() const { return paused_.load(); }
  void SetPauseScanning(bool paused) { paused_.store(paused); }

  // The camera or torch state changed (UI thread); the host shows the new state.
  EventSource<> Changed;
  // The codes of one detection pass, in the order the view found them.
  EventSource<BarcodeResults> DetectionFinished;

 private:
  bool camera_on_ = false;
  bool torch_on_ = false;
  bool torch_available_ = false;
  std::atomic<bool> paused_ = false;
};

}  // namespace cantivale::platform
