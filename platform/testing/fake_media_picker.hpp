// A media picker for tests: answers with the files or the error a test sets
// and records every call with its options.
//
//   FakeMediaPicker picker;
//   picker.Files = {{"IMG_1.PNG", temp / "IMG_1.PNG"}};
//   picker.Error = std::make_exception_ptr(MediaPermissionException("denied"));
#pragma once

#include <exception>
#include <vector>

#include "platform/native/media_picker.hpp"

namespace cantivale::platform {

class FakeMediaPicker : public IMediaPicker {
 public:
  struct Call {
    bool Capture = false;
    MediaPickerOptions Options;
  };

  bool IsCaptureSupported() const override { return CaptureSupported; }
  // The first of Files, or nothing when Files is empty.
  Task<std::optional<MediaFile>> CapturePhotoAsync(MediaPickerOptions options) override;
  Task<std::vector<MediaFile>> PickPhotosAsync(MediaPickerOptions options) override;

  bool CaptureSupported = true;
  std::vector<MediaFile> Files;
  // Thrown by every call instead of answering, when set.
  std::exception_ptr Error;
  std::vector<Call> Calls;
};

}  // namespace cantivale::platform
