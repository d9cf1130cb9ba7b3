/*
 * Builds, once at construction, a map from request paths to files and the text of the shell page
 * with its style sheet links. The constructor first checks that the shell's files exist, then adds
 * the table's entries and the app's style sheets, and finally fills in the page, so a bad setup
 * fails before anything is served. Afterwards Find and Page only read. The page's text stays in
 * memory, while for assets just the path and content type are kept.
 */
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
  // The file's name in the shell's folder, and its address after kAssetPrefix.
  std::string_view Name;
  std::string_view ContentType;
};

// One row makes a file both required at the start and reachable: "shell.js" is served at
// "/_shell/shell.js". A file in the folder without a row is not found by Find.
constexpr Entry kEntries[] = {
    {"shell.js", kJavaScript},
    {"bridge.js", kJavaScript},
    {"history.js", kJavaScript},
    {"events.js", kJavaScript},
    {"script_calls.js", kJavaScript},
    {"devices.js", kJavaScript},
    {"camera_layer.js", kJavaScript},
    {"camera_frames.js", kJavaScript},
    {"camera_stream.js", kJavaScript},
    {"camera_permission.js", kJavaScript},
    {"camera_layer.css", kCss},
    {"photo_picker.js", kJavaScript},
    {"page_tree.js", kJavaScript},
    {"focus.js", kJavaScript},
    {"web_view_landmarks.js", kJavaScript},
    {"shell.css", kCss},
    {"idiomorph.js", kJavaScript},
    {"fonts/roboto-400.woff2", kWoff2},
    {"fonts/roboto-500.woff2", kWoff2},
    {"fonts/roboto-700.woff2", kWoff2},
    {"fonts/material-symbols-outlined.woff2", kWoff2},
};

// Kept out of the table because the page is sent through Page() after its links are filled in, not
// as an asset.
constexpr std::string_view kPageName = "index.html";

void RequireFile(const std::filesystem::path& file, std::string_view what) {
  if (!std::filesystem::is_regular_file(file)) {
    throw std::runtime_error(std::string(what) + " " + file.string() +
                             " is missing; rebuild app-host to put it back");
  }
}

// A name that goes into the page's markup and an address as it stands.
bool IsPlainStyleSheetName(std::string_view name) {
  // The name is put into the href without escaping, so quotes, spaces, slashes and percent signs
  // must not occur. "theme-1.css" passes; ".css" and "my theme.css" do not.
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
  });
}

// Without style sheets the result is empty, and the marker line's comment simply disappears from
// the page.
std::string StyleSheetLinks(const std::vector<std::string>& addresses) {
  std::string links;
  for (const std::string& address : addresses) {
    if (!links.empty()) links += "\n  ";
    links += "<link rel=\"stylesheet\" href=\"" + address + "\">";
  }
  return links;
}

}  // namespace

ShellAssets::ShellAssets(const std::filesystem::path& folder,
                         const std::vector<std::filesystem::path>& app_style_sheets,
                         std::shared_ptr<StoredFiles> stored_files)
    : stored_files_(std::move(stored_files)) {
  for (const std::filesystem::path& name : FileNames()) RequireFile(folder / name, "the shell's file");
  for (const Entry& entry : kEntries) {
    assets_.emplace(std::string(kAssetPrefix) + std::string(entry.Name),
                    ShellAsset{folder / entry.Name, std::string(entry.ContentType)});
  }
  std::vector<std::string> addresses;
  for (const std::filesystem::path& style_sheet : app_style_sheets) {
    // Only the last part of the path counts, so "a/theme.css" and "b/theme.css" would share an
    // address and are refused.
    const std::string name = style_sheet.filename().string();
    std::string address = std::string(kAppStyleSheetPrefix) + name;
    // The name is checked before emplace runs, and emplace reports false when the address is
    // already taken.
    if (!IsPlainStyleSheetName(name) ||
        !assets_.emplace(address, ShellAsset{style_sheet, std::string(kCss)}).second) {
      throw std::invalid_argument("the app's style sheet " + style_sheet.string() + " needs a plain name of its own");
    }
    RequireFile(style_sheet, "the app's style sheet");
    addresses.push_back(std::move(address));
  }
  const std::filesystem::path page_file = folder / kPageName;
  auto page = platform::ReadWholeFile(page_file);
  if (!page) throw std::runtime_error("cannot read the shell page " + page_file.string());
  const std::size_t place = page->find(kStyleSheetsPlace);
  if (place == std::string::npos) {
    throw std::runtime_error("the shell page " + page_file.string() + " has no place for the app's style sheets");
  }
  // Replaces the first marker only.
  page->replace(place, kStyleSheetsPlace.size(), StyleSheetLinks(addresses));
  page_ = std::move(*page);
}

// Draws on the same table as the constructor, so the list of required files and the served assets
// cannot drift apart.
std::vector<std::filesystem::path> ShellAssets::FileNames() {
  std::vector<std::filesystem::path> names{kPageName};
  for (const Entry& entry : kEntries) names.emplace_back(entry.Name);
  return names;
}

const ShellAsset* ShellAssets::Find(std::string_view path) const {
  // The map's transparent comparison lets a string_view be looked up without making a string. The
  // result points into the map, which does not change after construction, so it stays valid as
  // long as this object.
  auto found = assets_.find(path);
  return found == assets_.end() ? nullptr : &found->second;
}

}  // namespace cantivale::host
