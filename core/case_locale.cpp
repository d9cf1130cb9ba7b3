#include "core/case_locale.hpp"

#include <stdexcept>
#include <string>

namespace cantivale::core {

locale_t LoadCtypeLocale(const char* name) {
  locale_t loaded = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
  if (loaded == static_cast<locale_t>(nullptr)) {
    throw std::runtime_error(std::string("the ") + name + " locale is not installed; text case mapping needs it");
  }
  return loaded;
}

locale_t CaseLocale() {
  static const locale_t locale = LoadCtypeLocale("C.UTF-8");
  return locale;
}

namespace {

// Loads it at start-up, so that a missing locale stops the start at once.
[[maybe_unused]] const locale_t kLoadedAtStart = CaseLocale();

}  // namespace

}  // namespace cantivale::core
