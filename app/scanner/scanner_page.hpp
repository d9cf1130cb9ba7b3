// The modal camera page of a scan: camera view, title, hint, viewfinder,
// torch and cancel buttons. It completes Result with the first non-blank code
// the camera reads, or with nothing when it closes without one (cancel, back,
// or the page went away), and pops itself once. Each scan makes a new page.
//
//   auto page = std::make_shared<ScannerPage>(navigation, dispatcher);
//   co_await navigation->PushModalAsync(page, true);
//   core::Text code = co_await page->Result();
#pragma once

#include <memory>

#include "core/value_types.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/camera/barcode_result.hpp"
#include "platform/pages/camera_page.hpp"
#include "platform/pages/navigation_stack.hpp"

namespace cantivale::app {

class ScannerPage : public platform::CameraPage {
 public:
  ScannerPage(std::shared_ptr<platform::INavigationStack> navigation,
              std::shared_ptr<platform::UiDispatcher> dispatcher);

  // The code's text, or nothing for a close without a code; completes once.
  platform::Task<core::Text> Result() const { return result_.WaitAsync(); }
  // Completes the result with text; the first close also stops the camera and pops the page.
  platform::Task<void> CloseAsync(core::Text text);

  // May run on the camera's decoder thread: it only pauses the view and posts the close.
  void OnDetectionFinished(const platform::BarcodeResults& results);
  void OnTorchClicked();
  void OnCancelClicked();

  void OnAppearing() override;
  void OnDisappearing() override;
  bool OnBackButtonPressed() override;

  const platform::NativeButton& TorchButton() const { return *torch_button_; }

 private:
  void BuildUi();
  std::shared_ptr<platform::NativeButton> AddButton(std::string_view text, platform::NativeButton::Look look);
  // Starts CloseAsync without waiting; the page stays alive until it ends.
  void StartClose(core::Text text);

  std::shared_ptr<platform::INavigationStack> navigation_;
  std::shared_ptr<platform::UiDispatcher> dispatcher_;
  platform::TaskCompletionSource<core::Text> result_;
  std::shared_ptr<platform::NativeButton> torch_button_;
  bool torch_asked_ = false;
};

}  // namespace cantivale::app
