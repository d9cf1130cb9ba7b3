/*
 * Works on names alone and never touches the disk.
 */
#include "app/players/photo_files.hpp"

#include <algorithm>
#include <array>
#include <filesystem>

#include "core/text.hpp"

namespace cantivale::app {

namespace {

constexpr std::array<std::string_view, 5> kPhotoExtensions = {".png", ".webp", ".heic", ".jpeg", ".jpg"};

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Lowering comes before the lookup because the list is in lower case: "IMG.HEIC" gives ".heic",
// while "scan.gif" gives ".jpg".
std::string PhotoExtension(std::string_view picked_file_name) {
  std::string extension = core::ToLowerInvariant(std::filesystem::path(picked_file_name).extension().string());
  bool kept = std::find(kPhotoExtensions.begin(), kPhotoExtensions.end(), extension) != kPhotoExtensions.end();
  return kept ? extension : ".jpg";
}

// Compares case-sensitively, which fits names ending in a PhotoExtension result; ".jpg", ".jpeg"
// and everything unlisted fall through to JPEG.
std::string_view PhotoMimeType(std::string_view file_name) {
  std::string extension = std::filesystem::path(file_name).extension().string();
  if (extension == ".png") return "image/png";
  if (extension == ".webp") return "image/webp";
  if (extension == ".heic") return "image/heic";
  return "image/jpeg";
}

}  // namespace cantivale::app
