/*
 * Draws QR codes with zxing-cpp's writer and copies pictures onto one another. The writer gives
 * bare modules; scaling and the quiet zone are added here, pixel by pixel, on a white BlankImage.
 */
#include "tests/support/qr_video/qr_image.hpp"

#include <algorithm>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace cantivale::testing {

namespace {

constexpr int kQuietModules = 4;

}  // namespace

host::GreyFrame QrImage(const std::string& text, int scale) {
  // Size 0 asks for the smallest matrix: one pixel a module, no margin.
  const ZXing::BitMatrix modules = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                       .setEncoding(ZXing::CharacterSet::UTF8)
                                       .setMargin(0)
                                       .encode(text, 0, 0);
  const int side = (modules.width() + 2 * kQuietModules) * scale;
  host::GreyFrame image = BlankImage(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // At scale 4, x from 0 to 15 gives -4 to -1, the quiet zone, and 16 to 19 gives module 0.
      // The scale must be at least 1.
      const int mx = x / scale - kQuietModules;
      const int my = y / scale - kQuietModules;
      const bool inside = mx >= 0 && my >= 0 && mx < modules.width() && my < modules.height();
      if (inside && modules.get(mx, my)) image.Pixels[static_cast<std::size_t>(y) * side + x] = 0;
    }
  }
  return image;
}

host::GreyFrame BlankImage(int width, int height, std::uint8_t level) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, level)};
}

void Place(host::GreyFrame& canvas, const host::GreyFrame& image, int x, int y) {
  // A negative y starts at the first visible row: -5 starts at row 5. An image wholly outside
  // copies nothing.
  for (int row = std::max(0, -y); row < image.Height && y + row < canvas.Height; ++row) {
    for (int column = std::max(0, -x); column < image.Width && x + column < canvas.Width; ++column) {
      canvas.Pixels[static_cast<std::size_t>(y + row) * canvas.Width + x + column] =
          image.Pixels[static_cast<std::size_t>(row) * image.Width + column];
    }
  }
}

}  // namespace cantivale::testing
