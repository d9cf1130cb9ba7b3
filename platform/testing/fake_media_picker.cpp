/*
 * Records each call first, then either rethrows the set error or answers from Files.
 */
#include "platform/testing/fake_media_picker.hpp"

#include <utility>

#include "platform/async/task.hpp"

namespace cantivale::platform {

Task<std::optional<MediaFile>> FakeMediaPicker::CapturePhotoAsync(MediaPickerOptions options) {
  Calls.push_back({true, std::move(options)});
  // The call is already in Calls at this point, so a test can count attempts that failed.
  if (Error) std::rethrow_exception(Error);
  if (Files.empty()) co_return std::nullopt;
  co_return Files.front();
}

Task<std::vector<MediaFile>> FakeMediaPicker::PickPhotosAsync(MediaPickerOptions options) {
  Calls.push_back({false, std::move(options)});
  if (Error) std::rethrow_exception(Error);
  co_return Files;
}

}  // namespace cantivale::platform
