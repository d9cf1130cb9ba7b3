// The fixed set of files the HTTP server may send: the shell page's own files
// and a few files of npm packages. A request names an entry of the table by
// its exact path; no part of a request ever becomes part of a file path.
//
//   ShellAssets assets(source_root);
//   if (const ShellAsset* asset = assets.Find("/_shell/shell.js")) send(asset->File, asset->ContentType);
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cantivale::host {

struct ShellAsset {
  std::filesystem::path File;
  std::string ContentType;
};

class ShellAssets {
 public:
  // root holds host/shell/ and node_modules/.
  explicit ShellAssets(const std::filesystem::path& root);

  // The asset served at this request path (without query), or nullptr.
  const ShellAsset* Find(std::string_view path) const;

  // The shell page, sent for every address of the app.
  const ShellAsset& Page() const { return page_; }

 private:
  ShellAsset page_;
  std::map<std::string, ShellAsset, std::less<>> assets_;
};

// Paths under this prefix are assets; every other path is an address of the app.
inline constexpr std::string_view kAssetPrefix = "/_shell/";

}  // namespace cantivale::host
