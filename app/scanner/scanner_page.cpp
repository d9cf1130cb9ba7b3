/*
 * Lays out the camera page and leads a read code, the cancel button and the back button into one
 * close path, from StartClose to CloseAsync. The completion source decides between competing
 * closes: the one that completes it first stops the camera and pops the page. OnDisappearing
 * completes it too, so a page taken away by other means still ends the scan.
 */
#include "app/scanner/scanner_page.hpp"

#include <string>

#include "app/scanner/first_code.hpp"
#include "app/scanner/scanner_texts.hpp"
#include "platform/async/spawn.hpp"

namespace cantivale::app {

namespace {

constexpr double kButtonWidth = 120;
constexpr double kButtonHeight = 48;
constexpr double kButtonCornerRadius = 24;

}  // namespace

ScannerPage::ScannerPage(std::shared_ptr<platform::INavigationStack> navigation,
                         std::shared_ptr<platform::UiDispatcher> dispatcher)
    : navigation_(std::move(navigation)), dispatcher_(std::move(dispatcher)) {
  BuildUi();
}

void ScannerPage::BuildUi() {
  Background = "#000000";
  Camera->Options = {.Quality = platform::CaptureQuality::Medium, .VibrateOnDetection = true, .TapToFocus = true};
  // BuildUi runs inside the constructor, where shared_from_this cannot be used yet, so the
  // handlers capture plain this.
  Camera->DetectionFinished.Subscribe(
      [this](const platform::BarcodeResults& results) { OnDetectionFinished(results); });
  Title = {.Text = std::string(scanner_texts::Title), .FontSize = 26, .Bold = true, .TextColor = "#FFFFFF"};
  Hint = {.Text = std::string(scanner_texts::Hint), .FontSize = 15, .Bold = false, .TextColor = "#D9D3E8"};
  Viewfinder = {.Width = 260,
                .Height = 260,
                .CornerRadius = 32,
                .OutlineThickness = 4,
                .OutlineColor = std::string(scanner_texts::ViewfinderColor)};
  torch_button_ = AddButton(scanner_texts::TorchOn, {.Background = "#FFFFFF33", .TextColor = "#FFFFFF"});
  torch_button_->Clicked.Subscribe([this] { OnTorchClicked(); });
  auto cancel = AddButton(scanner_texts::Cancel, {.Background = "#FFB627", .TextColor = "#2A1A00", .Bold = true});
  cancel->Clicked.Subscribe([this] { OnCancelClicked(); });
}

std::shared_ptr<platform::NativeButton> ScannerPage::AddButton(std::string_view text,
                                                               platform::NativeButton::Look look) {
  auto button = std::make_shared<platform::NativeButton>();
  // Replaces any corner radius or size the caller set in look, which keeps the buttons uniform.
  look.CornerRadius = kButtonCornerRadius;
  look.Width = kButtonWidth;
  look.Height = kButtonHeight;
  button->Style = std::move(look);
  button->SetText(std::string(text));
  Buttons.push_back(button);
  return button;
}

platform::Task<void> ScannerPage::CloseAsync(core::Text text) {
  // A later close, such as a cancel tapped while a read code is already closing the page, ends
  // here, so the page is not popped twice.
  if (!result_.TrySetResult(std::move(text))) co_return;
  Camera->SetCameraOn(false);
  co_await navigation_->PopModalAsync(true);
}

void ScannerPage::OnDetectionFinished(const platform::BarcodeResults& results) {
  core::Text code = FirstCode(results);
  if (!code || result_.IsCompleted()) return;
  Camera->SetPauseScanning(true);
  // The posted closure owns the page, which therefore outlives the wait for the dispatcher.
  auto self = std::static_pointer_cast<ScannerPage>(shared_from_this());
  dispatcher_->Post([self, code = std::move(code)] { self->StartClose(code); });
}

// The label turns over on each tap, and says what really happened: on a
// camera without a torch the view's torch stays off, so the tap that asked
// for light says there is no torch rather than offering to switch it off.
void ScannerPage::OnTorchClicked() {
  torch_asked_ = !torch_asked_;
  Camera->SetTorchOn(torch_asked_);
  std::string_view text = scanner_texts::TorchOn;
  // IsTorchOn has to be read after SetTorchOn. Without a torch the label goes from "Torch on" to
  // "No torch" and back on the next tap.
  if (torch_asked_) text = Camera->IsTorchOn() ? scanner_texts::TorchOff : scanner_texts::NoTorch;
  torch_button_->SetText(std::string(text));
}

void ScannerPage::OnCancelClicked() { StartClose(std::nullopt); }

void ScannerPage::OnAppearing() { Camera->SetCameraOn(true); }

void ScannerPage::OnDisappearing() {
  Camera->SetCameraOn(false);
  // Has no effect once CloseAsync has completed the result, so a code that was read is kept.
  result_.TrySetResult(std::nullopt);
}

bool ScannerPage::OnBackButtonPressed() {
  StartClose(std::nullopt);
  return true;
}

void ScannerPage::StartClose(core::Text text) {
  auto self = std::static_pointer_cast<ScannerPage>(shared_from_this());
  // The lambda captures nothing and takes the page and text as parameters: a coroutine's frame
  // keeps its parameters, while captures would die with the temporary lambda.
  platform::Spawn(dispatcher_->Executor(),
                  [](std::shared_ptr<ScannerPage> page, core::Text code) -> platform::Task<void> {
                    co_await page->CloseAsync(std::move(code));
                  }(std::move(self), std::move(text)));
}

}  // namespace cantivale::app
