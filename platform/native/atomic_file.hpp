// Whole-file writes that a crash cannot leave half done: the content goes to
// a temporary file in the same folder, is flushed to disk, and then replaces
// the target in one rename; the folder is flushed too, so the rename itself
// survives a power cut. Readers see the old content or the new, never a mix.
//
//   WriteFileAtomically(folder / "preferences.json", text);
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cantivale::platform {

// Replaces the file's content. The new file is readable and writable only by
// its owner (mode 0600) from its creation on, never wider for a moment.
// Creates missing parent folders (mode 0700). Throws std::system_error on failure.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that writes of this file left behind when they
// were interrupted (a crash between creating and renaming one). Best effort:
// a file that cannot be removed stays.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file);

// The whole content of the file, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace cantivale::platform
