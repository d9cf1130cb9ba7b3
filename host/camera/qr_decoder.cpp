#include "host/camera/qr_decoder.hpp"

#include <algorithm>

#include <ZXing/ReadBarcode.h>

namespace cantivale::host {

namespace {

// A whole picture above this many pixels (1280 x 720, say) is read halved:
// a card that fills much of it keeps modules of several pixels, and the
// pass costs a quarter.
constexpr std::size_t kMaxWholePicturePixels = 640 * 480;

// Sizes relative to the part: enlarged twice, as it is, or halved.
enum class Resize { Enlarge, Keep, Halve };

PixelRect PartOf(const CameraFrame& frame, QrPass::Region region) {
  if (region == QrPass::Region::Viewfinder) return frame.Viewfinder;
  return {0, 0, frame.Picture.Width, frame.Picture.Height};
}

Resize ResizeOf(const PixelRect& part, const QrPass& pass) {
  if (pass.Enlarged) return Resize::Enlarge;
  const auto pixels = static_cast<std::size_t>(part.Width) * static_cast<std::size_t>(part.Height);
  return pass.Part == QrPass::Region::WholePicture && pixels > kMaxWholePicturePixels ? Resize::Halve : Resize::Keep;
}

double ScaleOf(Resize resize) { return resize == Resize::Enlarge ? 2.0 : resize == Resize::Halve ? 0.5 : 1.0; }

// Bilinear: each source pixel becomes four, the new ones between its neighbours.
GreyFrame Enlarged(const ZXing::ImageView& part) {
  GreyFrame copy{part.width() * 2, part.height() * 2, {}};
  copy.Pixels.resize(static_cast<std::size_t>(copy.Width) * copy.Height);
  for (int y = 0; y < copy.Height; ++y) {
    const std::uint8_t* upper = part.data(0, y / 2);
    const std::uint8_t* lower = part.data(0, std::min(y / 2 + y % 2, part.height() - 1));
    std::uint8_t* out = &copy.Pixels[static_cast<std::size_t>(y) * copy.Width];
    for (int x = 0; x < copy.Width; ++x) {
      const int left = x / 2;
      const int right = std::min(left + x % 2, part.width() - 1);
      out[x] = static_cast<std::uint8_t>((upper[left] + upper[right] + lower[left] + lower[right] + 2) / 4);
    }
  }
  return copy;
}

// Each 2 x 2 block of the source averaged into one pixel.
GreyFrame Halved(const ZXing::ImageView& part) {
  GreyFrame copy{part.width() / 2, part.height() / 2, {}};
  copy.Pixels.resize(static_cast<std::size_t>(copy.Width) * copy.Height);
  for (int y = 0; y < copy.Height; ++y) {
    const std::uint8_t* upper = part.data(0, 2 * y);
    const std::uint8_t* lower = part.data(0, 2 * y + 1);
    std::uint8_t* out = &copy.Pixels[static_cast<std::size_t>(y) * copy.Width];
    for (int x = 0; x < copy.Width; ++x) {
      out[x] = static_cast<std::uint8_t>((upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) / 4);
    }
  }
  return copy;
}

GreyFrame Copied(const ZXing::ImageView& part) {
  GreyFrame copy{part.width(), part.height(), {}};
  copy.Pixels.reserve(static_cast<std::size_t>(copy.Width) * copy.Height);
  for (int y = 0; y < copy.Height; ++y)
    copy.Pixels.insert(copy.Pixels.end(), part.data(0, y), part.data(0, y) + copy.Width);
  return copy;
}

GreyFrame Prepared(const ZXing::ImageView& part, Resize resize, bool inverted) {
  GreyFrame copy = resize == Resize::Enlarge ? Enlarged(part) : resize == Resize::Halve ? Halved(part) : Copied(part);
  if (inverted) std::ranges::transform(copy.Pixels, copy.Pixels.begin(), [](std::uint8_t p) { return 255 - p; });
  return copy;
}

std::vector<FoundQrCode> Read(const ZXing::ImageView& image, const QrPass& pass, const PixelRect& part,
                              double scale) {
  const auto binarizer = pass.Threshold == QrPass::Binarizer::LocalAverage ? ZXing::Binarizer::LocalAverage
                                                                           : ZXing::Binarizer::GlobalHistogram;
  const auto hints = ZXing::DecodeHints()
                         .setFormats(ZXing::BarcodeFormat::QRCode)
                         .setTryHarder(true)
                         .setTryDownscale(false)
                         .setBinarizer(binarizer);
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
  const ZXing::ImageView view =
      ZXing::ImageView(picture.Pixels.data(), picture.Width, picture.Height, ZXing::ImageFormat::Lum)
          .cropped(part.Left, part.Top, part.Width, part.Height);
  const Resize resize = ResizeOf(part, pass);
  if (resize == Resize::Keep && !pass.Inverted) return Read(view, pass, part, 1.0);
  const GreyFrame copy = Prepared(view, resize, pass.Inverted);
  const ZXing::ImageView image(copy.Pixels.data(), copy.Width, copy.Height, ZXing::ImageFormat::Lum);
  return Read(image, pass, part, ScaleOf(resize));
}

}  // namespace cantivale::host
