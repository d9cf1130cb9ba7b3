// The photo picker in the browser: the shell's hidden file input, opened by
// the page's pickPhoto script function while the user's tap still allows it
// (else the picker fails at once with MediaPermissionException, never
// waiting). The page scales the picture to the options' size and re-encodes
// it as JPEG, which drops its metadata, lowering the quality until the reply
// fits a page message; the bytes come back in the call's reply. They are
// written to a private file named by a new GUID, never by the browser's file
// name. Whoever picked the photo copies the file and removes it; a file left
// behind is removed at the next pick, and files of an earlier run when the
// picker is made. Closing the picker, or losing
// the page, is a cancellation. Whether the device can take photos with its
// camera is reported by each page that connects; until then, and on a
// desktop, it cannot.
//
//   BrowserMediaPicker picker(scripts, app_data / "picked");
//   std::vector<MediaFile> photos = co_await picker.PickPhotosAsync(options);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/native/media_picker.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserMediaPicker : public platform::IMediaPicker {
 public:
  static constexpr std::string_view PickPhotoFunction = "cantivale.pickPhoto";

  // Removes the files that an earlier run left in the folder.
  BrowserMediaPicker(std::shared_ptr<platform::IScriptRuntime> scripts, std::filesystem::path folder);

  bool IsCaptureSupported() const override { return capture_supported_; }
  void SetCaptureSupported(bool supported) { capture_supported_ = supported; }

  platform::Task<std::optional<platform::MediaFile>> CapturePhotoAsync(platform::MediaPickerOptions options) override;
  platform::Task<std::vector<platform::MediaFile>> PickPhotosAsync(platform::MediaPickerOptions options) override;

 private:
  platform::Task<platform::MediaFile> PickAsync(platform::MediaPickerOptions options, bool capture);
  platform::MediaFile Store(std::string_view base64_jpeg);

  std::shared_ptr<platform::IScriptRuntime> scripts_;
  std::filesystem::path folder_;
  std::optional<std::filesystem::path> last_file_;
  bool capture_supported_ = false;
};

}  // namespace cantivale::host
