/*
 * Runs a scan from a button and turns each outcome, failure included, into one line of text that a
 * test can wait for. The text passes from "Scanning" to a numbered result.
 */
#include "tests/e2e/pages/scan_page.hpp"

#include <exception>

#include "app/scanner/barcode_scanner_service_interface.hpp"
#include "platform/async/task.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::e2e {

void ScanPage::Render(platform::RenderBuilder& b) {
  b.OpenElement("button");
  b.Attribute("id", "scan");
  b.OnClick(&ScanPage::ScanAsync);
  b.Text("Scan a card");
  b.CloseElement();

  b.OpenElement("p");
  b.Attribute("id", "scan-result");
  b.Attribute("role", "status");
  b.Text(result_);
  b.CloseElement();

  b.OpenElement("a");
  b.Attribute("id", "next-round");
  b.Attribute("href", "/scan?round=2");
  b.Text("Next round");
  b.CloseElement();
}

platform::Task<void> ScanPage::ScanAsync() {
  // The number is copied before the wait, so a scan that ends after another has started still
  // reports its own.
  const int scan = ++scans_;
  result_ = "Scanning";
  // Asks for a render now, so that "Scanning" can show while the scan is still waiting.
  StateHasChanged();
  try {
    // Looking up the service inside the try makes a missing scanner show as a failed scan too.
    auto scanner = Services().GetRequiredService<app::IBarcodeScannerService>();
    const app::ScanResult result = co_await scanner->ScanAsync();
    result_ = "Scan " + std::to_string(scan) + ": " + core::ToString(result.Kind) + " " + result.Value.value_or("-");
  } catch (const std::exception& error) {
    result_ = "Scan " + std::to_string(scan) + " failed: " + error.what();
  }
}

}  // namespace cantivale::e2e
