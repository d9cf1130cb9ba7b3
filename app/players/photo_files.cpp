#include "app/players/photo_files.hpp"

#include <algorithm>
#include <array>
#include <filesystem>

#include <boost/beast/core/detail/base64.hpp>

#include "core/text.hpp"

namespace cantivale::app {

namespace {

constexpr std::array<std::string_view, 5> kPhotoExtensions = {".png", ".webp", ".heic", ".jpeg", ".jpg"};

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string PhotoExtension(std::string_view picked_file_name) {
  std::string extension =
      core::ToLowerInvariant(std::filesystem::path(picked_file_name).extension().string());
  bool kept = std::find(kPhotoExtensions.begin(), kPhotoExtensions.end(), extension) != kPhotoExtensions.end();
  return kept ? extension : ".jpg";
}

std::string_view PhotoMimeType(std::string_view file_name) {
  std::string extension = std::filesystem::path(file_name).extension().string();
  if (extension == ".png") return "image/png";
  if (extension == ".webp") return "image/webp";
  if (extension == ".heic") return "image/heic";
  return "image/jpeg";
}

std::string DataUrl(std::string_view mime_type, std::string_view bytes) {
  namespace base64 = boost::beast::detail::base64;
  std::string encoded(base64::encoded_size(bytes.size()), '\0');
  encoded.resize(base64::encode(encoded.data(), bytes.data(), bytes.size()));
  return "data:" + std::string(mime_type) + ";base64," + encoded;
}

}  // namespace cantivale::app
