// File operations of the app-data folder that std::filesystem leaves to the
// caller: listing and testing regular files without following links, reading
// a whole file with its error reported, deleting without throwing. Whole-file
// writes go through WriteFileAtomically (atomic_file.hpp).
//
//   for (const auto& file : ListRegularFiles(folder)) TryDeleteFile(file);
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cantivale::platform {

// Whether the path names a regular file itself (a link to one does not count).
bool IsRegularFile(const std::filesystem::path& file);

// The regular files directly in the folder (not links, not folders), in no
// particular order; nothing when the folder is missing or cannot be listed.
std::vector<std::filesystem::path> ListRegularFiles(const std::filesystem::path& folder);

// All bytes of the file. Throws std::filesystem::filesystem_error when it
// cannot be opened or read.
std::string ReadAllBytes(const std::filesystem::path& file);

// Deletes the file; false when it could not be deleted.
bool TryDeleteFile(const std::filesystem::path& file) noexcept;

}  // namespace cantivale::platform
