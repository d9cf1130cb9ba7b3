/*
 * Goes through one detection pass in order; a Value of only spaces skips its code without trying
 * RawValue.
 */
#include "app/scanner/first_code.hpp"

#include "core/text.hpp"

namespace cantivale::app {

core::Text FirstCode(const platform::BarcodeResults& results) {
  for (const platform::BarcodeResult& code : results) {
    core::Text text = code.Value.empty() ? code.RawValue : code.Value;
    if (!core::IsNullOrWhiteSpace(text)) return text;
  }
  return std::nullopt;
}

}  // namespace cantivale::app
