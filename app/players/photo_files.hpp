// Rules for the players' photo files: which stored names may be opened, the
// extension a new photo keeps, and the image type it is shown as.
#pragma once

#include <string>
#include <string_view>

namespace cantivale::app {

// True for a plain file name: not empty, not "." or "..", no folder part,
// no NUL. Only such names are joined to the photo folder.
bool IsPlainFileName(std::string_view name);

// The picked file's extension in lower case when it is one of the image
// extensions the store keeps (".png", ".webp", ".heic", ".jpeg", ".jpg");
// ".jpg" for any other extension or none.
std::string PhotoExtension(std::string_view picked_file_name);

// The image type for a stored photo's name, by its extension as written.
std::string_view PhotoMimeType(std::string_view file_name);

}  // namespace cantivale::app
