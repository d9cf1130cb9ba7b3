// The locale whose character tables give the text rules their invariant case
// mapping: C.UTF-8, which carries the Unicode simple case mappings whatever
// the user's locale is. Loaded once, when the library starts; a system
// without it stops the start with an error that names the locale, instead of
// mapping case through a locale that is not there.
//
//   towlower_l(c, CaseLocale());
#pragma once

#include <locale.h>

namespace cantivale::core {

locale_t CaseLocale();

// The character tables of the named locale; throws std::runtime_error naming
// it when it is not installed.
locale_t LoadCtypeLocale(const char* name);

}  // namespace cantivale::core
