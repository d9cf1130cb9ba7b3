// The app-data folder: where preferences, secure storage and the players'
// photos live. It follows the XDG base-directory rules of the desktop, unless
// the host was told another folder (app-host's --app-data), which it sets once
// at start-up before the app is loaded.
//
//   std::filesystem::path photos = AppDataDirectory() / "photos";
#pragma once

#include <filesystem>

namespace cantivale::platform {

// The folder given to SetAppDataDirectory; else $XDG_DATA_HOME/cantivale
// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/cantivale
// (the home folder from the user database when HOME is unset). The folder is
// not created here: writers create it, readable only by its owner, when they
// first store something.
std::filesystem::path AppDataDirectory();

// From now on AppDataDirectory() returns folder. Called on the UI thread
// before anything reads the folder.
void SetAppDataDirectory(std::filesystem::path folder);

}  // namespace cantivale::platform
