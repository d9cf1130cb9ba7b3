#include "host/shell_assets.hpp"

namespace cantivale::host {

namespace {

constexpr std::string_view kJavaScript = "text/javascript; charset=utf-8";
constexpr std::string_view kCss = "text/css; charset=utf-8";
constexpr std::string_view kWoff2 = "font/woff2";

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
    {"/_shell/kit.css", "platform/kit/kit.css", kCss},
    {"/_shell/app_theme.css", "ui/app_theme.css", kCss},
    {"/_shell/game_screens.css", "ui/game/game_screens.css", kCss},
    {"/_shell/settings_page.css", "app/pages/settings/settings_page.css", kCss},
    {"/_shell/card.css", "ui/card/card.css", kCss},
    {"/_shell/idiomorph.js", "node_modules/idiomorph/dist/idiomorph.esm.js", kJavaScript},
    {"/_shell/fonts/roboto-400.woff2", "node_modules/@fontsource/roboto/files/roboto-latin-400-normal.woff2", kWoff2},
    {"/_shell/fonts/roboto-500.woff2", "node_modules/@fontsource/roboto/files/roboto-latin-500-normal.woff2", kWoff2},
    {"/_shell/fonts/roboto-700.woff2", "node_modules/@fontsource/roboto/files/roboto-latin-700-normal.woff2", kWoff2},
    {"/_shell/fonts/material-symbols-outlined.woff2", "node_modules/material-symbols/material-symbols-outlined.woff2",
     kWoff2},
};

}  // namespace

ShellAssets::ShellAssets(const std::filesystem::path& root)
    : page_{root / "host/shell/index.html", "text/html; charset=utf-8"} {
  for (const Entry& entry : kEntries) {
    assets_.emplace(std::string(entry.Path), ShellAsset{root / entry.File, std::string(entry.ContentType)});
  }
}

const ShellAsset* ShellAssets::Find(std::string_view path) const {
  auto found = assets_.find(path);
  return found == assets_.end() ? nullptr : &found->second;
}

}  // namespace cantivale::host
