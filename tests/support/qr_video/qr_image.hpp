// Greyscale pictures of QR codes for tests and benchmarks, made with
// zxing-cpp's writer: a code alone, and codes placed on a larger canvas.
//
//   host::GreyFrame code = QrImage("HITS-0042", 4);   // 4 pixels a module, white quiet zone
//   host::GreyFrame frame = BlankImage(640, 480);
//   Place(frame, code, 100, 80);
#pragma once

#include <string>

#include "host/camera/grey_frame.hpp"

namespace cantivale::testing {

// The code of text, scale pixels a module, with a quiet zone of 4 modules.
host::GreyFrame QrImage(const std::string& text, int scale);
// A picture of one grey level (white unless given).
host::GreyFrame BlankImage(int width, int height, std::uint8_t level = 0xFF);
// Copies image into canvas with its top-left corner at (x, y); the parts outside are cut off.
void Place(host::GreyFrame& canvas, const host::GreyFrame& image, int x, int y);

}  // namespace cantivale::testing
