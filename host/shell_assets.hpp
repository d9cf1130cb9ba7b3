// What the HTTP server may send besides errors: the shell page, its own files
// and a few files of npm packages from a fixed table, the style sheets the
// app hands over, and the app's stored files at their addresses. A request
// names an entry by its exact path, or a stored file by its key; no part of a
// request ever becomes part of a file path. The build puts the shell's files
// in a folder beside app-host, so that it runs without the source tree.
//
//   ShellAssets assets(executable_folder / "shell", app.StyleSheets, stored_files);
//   if (const ShellAsset* asset = assets.Find("/_shell/shell.js")) send(asset->File, asset->ContentType);
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/stored_files.hpp"

namespace cantivale::host {

struct ShellAsset {
  std::filesystem::path File;
  std::string ContentType;
};

class ShellAssets {
 public:
  // folder holds FileNames(). The page links the app's style sheets in the
  // given order, each served under kAppStyleSheetPrefix by its file name.
  // Throws std::runtime_error naming a file of the folder or a style sheet
  // that is missing, or when the page has no place for the style sheets;
  // std::invalid_argument for a style sheet name that is no plain name of
  // letters, digits, '.', '-' and '_', or that two style sheets share.
  ShellAssets(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& app_style_sheets,
              std::shared_ptr<StoredFiles> stored_files);

  // The files the shell's folder must hold, relative to it: the page and
  // every asset but the app's style sheets.
  static std::vector<std::filesystem::path> FileNames();

  // The asset served at this request path (without query), or nullptr.
  const ShellAsset* Find(std::string_view path) const;

  // The shell page, sent for every address of the app.
  const std::string& Page() const { return page_; }

  StoredFiles& Stored() const { return *stored_files_; }

 private:
  std::string page_;
  std::map<std::string, ShellAsset, std::less<>> assets_;
  std::shared_ptr<StoredFiles> stored_files_;
};

// Paths under this prefix are assets; every other path is an address of the app.
inline constexpr std::string_view kAssetPrefix = "/_shell/";
// The app's style sheets, among the assets.
inline constexpr std::string_view kAppStyleSheetPrefix = "/_shell/app/";

}  // namespace cantivale::host
