/*
 * Runs one QR pass over a frame: picks the part, resizes or inverts it if the pass asks, lets
 * ZXing read it and maps the corners found back to the picture. The part is a view into the
 * frame's own pixels, and only a pass that changes them pays for a copy. The part's corner and the
 * scale travel along to Read, since ZXing knows only the image it is given.
 */
#include "host/camera/qr_decoder.hpp"

#include <algorithm>

#include <ZXing/ReadBarcode.h>

namespace cantivale::host {

namespace {

// Sizes relative to the part: enlarged twice, as it is, or halved.
enum class Resize { Enlarge, Keep, Halve };

PixelRect PartOf(const CameraFrame& frame, QrPass::Region region) {
  const PixelRect& finder = frame.Viewfinder;
  switch (region) {
    case QrPass::Region::Viewfinder:
      return finder;
    case QrPass::Region::AroundViewfinder: {
      // Clamped to the picture, so the part may be lopsided near an edge. A viewfinder at left
      // 220, 200 wide, gives 120 to 520; at left 40 it gives 0 to 340, and the width is taken from
      // the clamped left.
      const int left = std::max(0, finder.Left - finder.Width / 2);
      const int top = std::max(0, finder.Top - finder.Height / 2);
      return {left, top, std::min(frame.Picture.Width, finder.Left + finder.Width * 3 / 2) - left,
              std::min(frame.Picture.Height, finder.Top + finder.Height * 3 / 2) - top};
    }
    case QrPass::Region::WholePicture:
      break;
  }
  return {0, 0, frame.Picture.Width, frame.Picture.Height};
}

// The whole picture is read for a card that fills much of it, whose modules
// stay several pixels wide halved, at a quarter of the cost.
Resize ResizeOf(const QrPass& pass) {
  // Enlarging is checked first, so it wins over halving should a pass ask for the whole picture
  // enlarged.
  if (pass.Enlarged) return Resize::Enlarge;
  return pass.Part == QrPass::Region::WholePicture ? Resize::Halve : Resize::Keep;
}

// Must match the factors in Enlarged and Halved: Read divides by it to place the corners.
double ScaleOf(Resize resize) { return resize == Resize::Enlarge ? 2.0 : resize == Resize::Halve ? 0.5 : 1.0; }

// Bilinear: each source pixel becomes four, the new ones between its neighbours.
GreyFrame Enlarged(const ZXing::ImageView& part) {
  GreyFrame copy{part.width() * 2, part.height() * 2, {}};
  copy.Pixels.resize(static_cast<std::size_t>(copy.Width) * copy.Height);
  for (int y = 0; y < copy.Height; ++y) {
    const std::uint8_t* upper = part.data(0, y / 2);
    // An even row takes the same source row twice, an odd one the row below as well; the last row
    // has none below and repeats itself. Columns work alike.
    const std::uint8_t* lower = part.data(0, std::min(y / 2 + y % 2, part.height() - 1));
    std::uint8_t* out = &copy.Pixels[static_cast<std::size_t>(y) * copy.Width];
    for (int x = 0; x < copy.Width; ++x) {
      const int left = x / 2;
      const int right = std::min(left + x % 2, part.width() - 1);
      // Adding 2 rounds to nearest. Between 10 and 20 on an even row: (10 + 20 + 10 + 20 + 2) / 4
      // = 15.
      out[x] = static_cast<std::uint8_t>((upper[left] + upper[right] + lower[left] + lower[right] + 2) / 4);
    }
  }
  return copy;
}

// Each 2 x 2 block of the source averaged into one pixel.
GreyFrame Halved(const ZXing::ImageView& part) {
  // Rounds down, so an odd last row or column is left out: 641 pixels become 320. That also keeps
  // row 2 * y + 1 inside the source.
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

// Goes row by row because the rows of a cropped view are not adjacent in memory: the rest of the
// picture's row lies between them.
GreyFrame Copied(const ZXing::ImageView& part) {
  GreyFrame copy{part.width(), part.height(), {}};
  copy.Pixels.reserve(static_cast<std::size_t>(copy.Width) * copy.Height);
  for (int y = 0; y < copy.Height; ++y)
    copy.Pixels.insert(copy.Pixels.end(), part.data(0, y), part.data(0, y) + copy.Width);
  return copy;
}

GreyFrame Prepared(const ZXing::ImageView& part, Resize resize, bool inverted) {
  GreyFrame copy = resize == Resize::Enlarge ? Enlarged(part) : resize == Resize::Halve ? Halved(part) : Copied(part);
  // Inverts the copy, never the frame, which later passes read again.
  if (inverted) std::ranges::transform(copy.Pixels, copy.Pixels.begin(), [](std::uint8_t p) { return 255 - p; });
  return copy;
}

std::vector<FoundQrCode> Read(const ZXing::ImageView& image, const QrPass& pass, const PixelRect& part,
                              double scale) {
  const auto binarizer = pass.Threshold == QrPass::Binarizer::LocalAverage ? ZXing::Binarizer::LocalAverage
                                                                           : ZXing::Binarizer::GlobalHistogram;
  // ZXing's own downscaling is off, as the pass has already settled the size to read at.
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
    CodeOutline outline;
    // Undoes the scale, then the crop: in a part starting at 120 and enlarged twice, a corner at
    // 80 lies at 120 + 80 / 2 = 160 in the picture. The corners keep ZXing's order round the code,
    // which the overlap test relies on.
    std::ranges::transform(result.position(), outline.Corners.begin(), [&](const ZXing::PointI& corner) {
      return OutlinePoint{part.Left + corner.x / scale, part.Top + corner.y / scale};
    });
    found.push_back({{result.text(), std::string(bytes.begin(), bytes.end())}, outline});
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
  const Resize resize = ResizeOf(pass);
  // The frame's pixels will do as they are, so the commonest kind of pass copies nothing.
  if (resize == Resize::Keep && !pass.Inverted) return Read(view, pass, part, 1.0);
  const GreyFrame copy = Prepared(view, resize, pass.Inverted);
  // A picture a pixel high has nothing left halved.
  if (copy.Pixels.empty()) return {};
  const ZXing::ImageView image(copy.Pixels.data(), copy.Width, copy.Height, ZXing::ImageFormat::Lum);
  return Read(image, pass, part, ScaleOf(resize));
}

}  // namespace cantivale::host
