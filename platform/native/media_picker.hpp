// The device's photo picker: takes a photo with the camera or picks photos
// from the library, scaled and compressed as the options ask. The user's
// refusal of the permission, a feature the device lacks and a cancelled
// picker are three distinct errors:
//
//   try {
//     auto photo = co_await picker.CapturePhotoAsync(options);
//   } catch (const MediaPermissionException&) { ... tell the user ... }
//   catch (const FeatureNotSupportedException&) { ... }
//   catch (const OperationCanceledException&) { ... }
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

struct MediaPickerOptions {
  std::string Title;
  int SelectionLimit = 1;
  // Pixels; 0 keeps the original size.
  int MaximumWidth = 0;
  int MaximumHeight = 0;
  // 0 to 100.
  int CompressionQuality = 100;
  bool RotateUpright = false;
  bool KeepMetadata = true;
  bool operator==(const MediaPickerOptions&) const = default;
};

// A picked or captured photo: its name as the picker gives it and where it
// can be read.
struct MediaFile {
  std::string FileName;
  std::filesystem::path FullPath;
  bool operator==(const MediaFile&) const = default;
};

// The user refused the camera or photo-library permission.
class MediaPermissionException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device lacks the feature (no camera, no photo library).
class FeatureNotSupportedException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user closing the picker without a photo is OperationCanceledException.
class IMediaPicker {
 public:
  virtual ~IMediaPicker() = default;

  virtual bool IsCaptureSupported() const = 0;
  // The photo taken, or nothing when the camera gave none.
  virtual Task<std::optional<MediaFile>> CapturePhotoAsync(MediaPickerOptions options) = 0;
  // The photos chosen, at most the selection limit; empty when none was chosen.
  virtual Task<std::vector<MediaFile>> PickPhotosAsync(MediaPickerOptions options) = 0;
};

}  // namespace cantivale::platform
