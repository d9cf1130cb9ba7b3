// QR codes made by libqrencode, a generator other than the decoder's own
// library, one pixel a module with a quiet zone of 4 modules (dark 0, light
// 255): a code of a text, or the symbols of a structured-append sequence
// that splits a text over several codes.
//
//   host::GreyFrame code = EncodedQr("https://c.example/12345");
//   std::vector<host::GreyFrame> parts = EncodedQrSequence(long_text, 1);
#pragma once

#include <string>
#include <vector>

#include "host/camera/grey_frame.hpp"

namespace cantivale::testing {

host::GreyFrame EncodedQr(const std::string& text);
// The text split into symbols of the given version (1 to 40).
std::vector<host::GreyFrame> EncodedQrSequence(const std::string& text, int version);

}  // namespace cantivale::testing
