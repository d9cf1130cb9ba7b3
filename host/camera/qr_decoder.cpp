#include "host/camera/qr_decoder.hpp"

#include <ZXing/ReadBarcode.h>

namespace cantivale::host {

namespace {

constexpr int kEnlargement = 2;

PixelRect PartOf(const CameraFrame& frame, QrPass::Region region) {
  if (region == QrPass::Region::Viewfinder) return frame.Viewfinder;
  return {0, 0, frame.Picture.Width, frame.Picture.Height};
}

// A copy of the part, inverted and enlarged (bilinear) as the pass asks.
GreyFrame Prepared(const GreyFrame& picture, const PixelRect& part, const QrPass& pass) {
  const int scale = pass.Enlarged ? kEnlargement : 1;
  GreyFrame copy{part.Width * scale, part.Height * scale, {}};
  copy.Pixels.resize(static_cast<std::size_t>(copy.Width) * copy.Height);
  auto at = [&](int x, int y) {
    return int{picture.Pixels[static_cast<std::size_t>(part.Top + y) * picture.Width + part.Left + x]};
  };
  for (int y = 0; y < copy.Height; ++y) {
    const int y0 = y / scale;
    const int y1 = std::min(y0 + 1, part.Height - 1);
    const int fy = y % scale;
    for (int x = 0; x < copy.Width; ++x) {
      const int x0 = x / scale;
      const int x1 = std::min(x0 + 1, part.Width - 1);
      const int fx = x % scale;
      const int top = at(x0, y0) * (scale - fx) + at(x1, y0) * fx;
      const int bottom = at(x0, y1) * (scale - fx) + at(x1, y1) * fx;
      const int level = (top * (scale - fy) + bottom * fy) / (scale * scale);
      copy.Pixels[static_cast<std::size_t>(y) * copy.Width + x] =
          static_cast<std::uint8_t>(pass.Inverted ? 255 - level : level);
    }
  }
  return copy;
}

std::vector<FoundQrCode> Read(const ZXing::ImageView& image, const QrPass& pass, const PixelRect& part, double scale) {
  const auto binarizer = pass.Threshold == QrPass::Binarizer::LocalAverage ? ZXing::Binarizer::LocalAverage
                                                                           : ZXing::Binarizer::GlobalHistogram;
  const auto hints =
      ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setBinarizer(binarizer);
  std::vector<FoundQrCode> found;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
    // A symbol of a structured-append sequence holds only part of the text.
    if (!result.isValid() || result.isPartOfSequence()) continue;
    const auto& bytes = result.bytes();
    const auto& corners = result.position();
    const ZXing::PointF centre = (ZXing::PointF(corners.topLeft()) + ZXing::PointF(corners.bottomRight())) / 2.0;
    found.push_back({{result.text(), std::string(bytes.begin(), bytes.end())},
                     part.Left + centre.x / scale,
                     part.Top + centre.y / scale});
  }
  return found;
}

}  // namespace

std::vector<FoundQrCode> ReadQrPass(const CameraFrame& frame, const QrPass& pass) {
  const GreyFrame& picture = frame.Picture;
  const PixelRect part = PartOf(frame, pass.Part);
  if (!pass.Inverted && !pass.Enlarged) {
    const ZXing::ImageView whole(picture.Pixels.data(), picture.Width, picture.Height, ZXing::ImageFormat::Lum);
    return Read(whole.cropped(part.Left, part.Top, part.Width, part.Height), pass, part, 1.0);
  }
  const GreyFrame copy = Prepared(picture, part, pass);
  const ZXing::ImageView image(copy.Pixels.data(), copy.Width, copy.Height, ZXing::ImageFormat::Lum);
  return Read(image, pass, part, pass.Enlarged ? kEnlargement : 1.0);
}

}  // namespace cantivale::host
