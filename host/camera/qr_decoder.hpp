// Reads the QR codes of one greyscale frame with zxing-cpp, in the order the
// library finds them. Pure and thread-safe: the decoder thread calls it.
//
//   platform::BarcodeResults codes = DecodeQrCodes(frame);
#pragma once

#include "host/camera/grey_frame.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::host {

platform::BarcodeResults DecodeQrCodes(const GreyFrame& frame);

}  // namespace cantivale::host
