// Picks the code a detection pass yields: the first code, in the view's order,
// whose text is not blank. Of the two texts the view reports per code, the
// first counts when it is not empty, else the second.
//
//   if (core::Text code = FirstCode(results)) Close(*code);
#pragma once

#include "core/value_types.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::app {

core::Text FirstCode(const platform::BarcodeResults& results);

}  // namespace cantivale::app
