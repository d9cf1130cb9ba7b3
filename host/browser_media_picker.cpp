#include "host/browser_media_picker.hpp"

#include <string>

#include <boost/beast/core/detail/base64.hpp>
#include <boost/json/object.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "host/page_socket.hpp"
#include "platform/native/atomic_file.hpp"
#include "platform/native/file_system.hpp"

namespace cantivale::host {

namespace {

namespace base64 = boost::beast::detail::base64;

// Room in a page message for the reply around the picture's base64 text.
constexpr std::size_t kReplyOverhead = 256;

std::string JsonText(const boost::json::object& object, std::string_view name) {
  const boost::json::value* member = object.if_contains(name);
  return member != nullptr && member->is_string() ? std::string(member->get_string()) : std::string();
}

// The page's pickPhoto arguments. Built outside the coroutine, where GCC 12
// mishandles braced JSON initialisers.
boost::json::array PickArguments(const platform::MediaPickerOptions& options, bool capture) {
  boost::json::object request;
  request["maxWidth"] = options.MaximumWidth;
  request["maxHeight"] = options.MaximumHeight;
  request["quality"] = options.CompressionQuality;
  request["capture"] = capture;
  request["maxLength"] = kMaxPageMessage - kReplyOverhead;
  boost::json::array arguments;
  arguments.push_back(std::move(request));
  return arguments;
}

}  // namespace

BrowserMediaPicker::BrowserMediaPicker(std::shared_ptr<platform::IScriptRuntime> scripts,
                                       std::filesystem::path folder)
    : scripts_(std::move(scripts)), folder_(std::move(folder)) {
  for (const auto& file : platform::ListRegularFiles(folder_)) platform::TryDeleteFile(file);
}

platform::Task<std::optional<platform::MediaFile>> BrowserMediaPicker::CapturePhotoAsync(
    platform::MediaPickerOptions options) {
  if (!capture_supported_) throw platform::FeatureNotSupportedException("This device has no camera for photos.");
  co_return co_await PickAsync(std::move(options), true);
}

platform::Task<std::vector<platform::MediaFile>> BrowserMediaPicker::PickPhotosAsync(
    platform::MediaPickerOptions options) {
  // The file input picks one photo, which is all the app ever asks for.
  std::vector<platform::MediaFile> photos;
  photos.push_back(co_await PickAsync(std::move(options), false));
  co_return photos;
}

platform::Task<platform::MediaFile> BrowserMediaPicker::PickAsync(platform::MediaPickerOptions options,
                                                                  bool capture) {
  boost::json::array arguments = PickArguments(options, capture);
  boost::json::value reply;
  try {
    reply = co_await scripts_->InvokeAsync<boost::json::value>(std::string(PickPhotoFunction), std::move(arguments));
  } catch (const platform::ScriptNotReadyException&) {
    throw platform::OperationCanceledException("The page closed before a photo was picked.");
  }
  const boost::json::object* outcome = reply.if_object();
  const std::string status = outcome != nullptr ? JsonText(*outcome, "status") : std::string();
  if (status == "cancelled") throw platform::OperationCanceledException("No photo was picked.");
  if (status == "refused") throw platform::MediaPermissionException(JsonText(*outcome, "reason"));
  if (status != "picked") throw platform::ScriptException("The page answered the photo picker with no photo.");
  co_return Store(JsonText(*outcome, "jpeg"));
}

platform::MediaFile BrowserMediaPicker::Store(std::string_view base64_jpeg) {
  // The decoder stops at the first character that is no base64 digit; only
  // the padding may be left over.
  std::string_view digits = base64_jpeg.substr(0, base64_jpeg.find_last_not_of('=') + 1);
  // Room for a last group of fewer than four digits too.
  std::string bytes(base64::decoded_size(digits.size()) + 3, '\0');
  const auto [written, read] = base64::decode(bytes.data(), digits.data(), digits.size());
  bytes.resize(written);
  if (read != digits.size() || !bytes.starts_with("\xFF\xD8")) {
    throw platform::ScriptException("The page's photo is not a JPEG picture.");
  }
  // Whoever picked the one before has copied it by now.
  if (last_file_) platform::TryDeleteFile(*last_file_);
  const std::string name = boost::uuids::to_string(boost::uuids::random_generator()()) + ".jpg";
  platform::WriteFileAtomically(folder_ / name, bytes);
  last_file_ = folder_ / name;
  return platform::MediaFile{name, *last_file_};
}

}  // namespace cantivale::host
