#include "host/shell_assets.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/native/atomic_file.hpp"

namespace cantivale::host {

namespace {

constexpr std::string_view kJavaScript = "text/javascript; charset=utf-8";
constexpr std::string_view kCss = "text/css; charset=utf-8";
constexpr std::string_view kWoff2 = "font/woff2";

// The line of the page that the links to the app's style sheets replace.
constexpr std::string_view kStyleSheetsPlace = "<!-- the app's style sheets -->";

struct Entry {
  std::string_view Path;
  std::string_view File;
  std::string_view ContentType;
};

constexpr Entry kEntries[] = {
    {"/_shell/shell.js", "host/shell/shell.js", kJavaScript},
    {"/_shell/bridge.js", "host/shell/bridge.js", kJavaScript},
    {"/_shell/history.js", "host/shell/history.js", kJavaScript},
    {"/_shell/events.js", "host/shell/events.js", kJavaScript},
    {"/_shell/script_calls.js", "host/shell/script_calls.js", kJavaScript},
    {"/_shell/devices.js", "host/shell/devices.js", kJavaScript},
    {"/_shell/camera_layer.js", "host/shell/camera_layer.js", kJavaScript},
    {"/_shell/camera_frames.js", "host/shell/camera_frames.js", kJavaScript},
    {"/_shell/camera_stream.js", "host/shell/camera_stream.js", kJavaScript},
    {"/_shell/camera_permission.js", "host/shell/camera_permission.js", kJavaScript},
    {"/_shell/camera_layer.css", "host/shell/camera_layer.css", kCss},
    {"/_shell/photo_picker.js", "host/shell/photo_picker.js", kJavaScript},
    {"/_shell/page_tree.js", "host/shell/page_tree.js", kJavaScript},
    {"/_shell/focus.js", "host/shell/focus.js", kJavaScript},
    {"/_shell/shell.css", "host/shell/shell.css", kCss},
    {"/_shell/idiomorph.js", "node_modules/idiomorph/dist/idiomorph.esm.js", kJavaScript},
    {"/_shell/fonts/roboto-400.woff2", "node_modules/@fontsource/roboto/files/roboto-latin-400-normal.woff2", kWoff2},
    {"/_shell/fonts/roboto-500.woff2", "node_modules/@fontsource/roboto/files/roboto-latin-500-normal.woff2", kWoff2},
    {"/_shell/fonts/roboto-700.woff2", "node_modules/@fontsource/roboto/files/roboto-latin-700-normal.woff2", kWoff2},
    {"/_shell/fonts/material-symbols-outlined.woff2", "node_modules/material-symbols/material-symbols-outlined.woff2",
     kWoff2},
};

// A name that goes into the page's markup and an address as it stands.
bool IsPlainStyleSheetName(std::string_view name) {
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
  });
}

std::string StyleSheetLinks(const std::vector<std::string>& addresses) {
  std::string links;
  for (const std::string& address : addresses) {
    if (!links.empty()) links += "\n  ";
    links += "<link rel=\"stylesheet\" href=\"" + address + "\">";
  }
  return links;
}

}  // namespace

ShellAssets::ShellAssets(const std::filesystem::path& root,
                         const std::vector<std::filesystem::path>& app_style_sheets,
                         std::shared_ptr<StoredFiles> stored_files)
    : stored_files_(std::move(stored_files)) {
  for (const Entry& entry : kEntries) {
    assets_.emplace(std::string(entry.Path), ShellAsset{root / entry.File, std::string(entry.ContentType)});
  }
  std::vector<std::string> addresses;
  for (const std::filesystem::path& style_sheet : app_style_sheets) {
    const std::string name = style_sheet.filename().string();
    std::string address = std::string(kAppStyleSheetPrefix) + name;
    if (!IsPlainStyleSheetName(name) ||
        !assets_.emplace(address, ShellAsset{style_sheet, std::string(kCss)}).second) {
      throw std::invalid_argument("the app's style sheet " + style_sheet.string() + " needs a plain name of its own");
    }
    addresses.push_back(std::move(address));
  }
  const std::filesystem::path page_file = root / "host/shell/index.html";
  auto page = platform::ReadWholeFile(page_file);
  if (!page) throw std::runtime_error("cannot read the shell page " + page_file.string());
  const std::size_t place = page->find(kStyleSheetsPlace);
  if (place == std::string::npos) {
    throw std::runtime_error("the shell page " + page_file.string() + " has no place for the app's style sheets");
  }
  page->replace(place, kStyleSheetsPlace.size(), StyleSheetLinks(addresses));
  page_ = std::move(*page);
}

const ShellAsset* ShellAssets::Find(std::string_view path) const {
  auto found = assets_.find(path);
  return found == assets_.end() ? nullptr : &found->second;
}

}  // namespace cantivale::host
