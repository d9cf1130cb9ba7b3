/*
 * Turns libqrencode's symbols into grey pictures, one pixel a module. Both entry points hold the
 * library's result in a unique_ptr with its own free function, so it is released even when Image
 * throws.
 */
#include "tests/support/qr_video/encoded_qr.hpp"

#include <qrencode.h>

#include <memory>
#include <stdexcept>

#include "tests/support/qr_video/qr_image.hpp"

namespace cantivale::testing {

namespace {

constexpr int kQuietModules = 4;

host::GreyFrame Image(const QRcode* code) {
  if (code == nullptr) throw std::runtime_error("libqrencode could not encode the text");
  const int side = code->width + 2 * kQuietModules;
  host::GreyFrame image = BlankImage(side, side);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The lowest bit alone says dark; libqrencode uses the others for the kind of module.
      if (code->data[y * code->width + x] & 1) {
        image.Pixels[static_cast<std::size_t>(y + kQuietModules) * side + x + kQuietModules] = 0;
      }
    }
  }
  return image;
}

}  // namespace

host::GreyFrame EncodedQr(const std::string& text) {
  // Version 0 lets the library choose the smallest that fits; c_str() means the text ends at its
  // first zero byte.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                             &QRcode_free);
  return Image(code.get());
}

std::vector<host::GreyFrame> EncodedQrSequence(const std::string& text, int version) {
  const std::unique_ptr<QRcode_List, decltype(&QRcode_List_free)> list(
      QRcode_encodeString8bitStructured(text.c_str(), version, QR_ECLEVEL_M), &QRcode_List_free);
  if (!list) throw std::runtime_error("libqrencode could not split the text");
  std::vector<host::GreyFrame> symbols;
  for (const QRcode_List* entry = list.get(); entry != nullptr; entry = entry->next)
    symbols.push_back(Image(entry->code));
  return symbols;
}

}  // namespace cantivale::testing
