#include "host/camera/qr_decoder.hpp"

#include <ZXing/ReadBarcode.h>

namespace cantivale::host {

platform::BarcodeResults DecodeQrCodes(const GreyFrame& frame) {
  const ZXing::ImageView image(frame.Pixels.data(), frame.Width, frame.Height, ZXing::ImageFormat::Lum);
  const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
  platform::BarcodeResults codes;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
    if (!result.isValid()) continue;
    const auto& bytes = result.bytes();
    codes.push_back({result.text(), std::string(bytes.begin(), bytes.end())});
  }
  return codes;
}

}  // namespace cantivale::host
