#include "host/camera/camera_frame_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "host/camera/fine_detail.hpp"
#include "host/camera/qr_decoder.hpp"

namespace cantivale::host {

namespace {

using Region = QrPass::Region;
using Binarizer = QrPass::Binarizer;

// A viewfinder's part smaller than this a side holds a card's modules at 2-3
// pixels (a 640 x 480 camera): it is worth enlarging.
constexpr int kEnlargeBelow = 200;
// A card coming into view, after kPlainFrames without detail, gets the
// fallbacks on kEagerFrames frames with detail (a sixth of a second); a scene
// that keeps showing detail without a code read (a stained card, noise, a
// flickering edge) gets them every kWholeEvery frames, as a plain one does.
constexpr int kPlainFrames = 5;
constexpr int kEagerFrames = 5;
constexpr int kWholeEvery = 15;

// Binarizers chosen by what each pass reads alone in the read benchmark:
// LocalAverage reads as much or more everywhere (enlarged, codes 10% of the
// frame wide on 115 of 120 frames against 70) but on low contrast, where
// GlobalHistogram reads 81-83 of 120 against 0-8; so the viewfinder and the
// area round it are read with GlobalHistogram too.
constexpr QrPass kEveryFrame{Region::Viewfinder, Binarizer::LocalAverage, false, false};
constexpr std::array kFallbacks{
    QrPass{Region::AroundViewfinder, Binarizer::LocalAverage, false, false},
    QrPass{Region::AroundViewfinder, Binarizer::LocalAverage, true, false},
    QrPass{Region::Viewfinder, Binarizer::GlobalHistogram, false, false},
    QrPass{Region::AroundViewfinder, Binarizer::GlobalHistogram, false, false},
    QrPass{Region::Viewfinder, Binarizer::LocalAverage, false, true},
    QrPass{Region::WholePicture, Binarizer::LocalAverage, false, false},
};

bool Worthwhile(const QrPass& pass, const CameraFrame& frame) {
  return !pass.Enlarged || std::max(frame.Viewfinder.Width, frame.Viewfinder.Height) < kEnlargeBelow;
}

// The codes of the first pass that finds one overlapping the viewfinder.
std::vector<FoundQrCode> FirstFound(const CameraFrame& frame, std::span<const QrPass> passes) {
  for (const QrPass& pass : passes) {
    if (!Worthwhile(pass, frame)) continue;
    auto found = ReadQrPass(frame, pass);
    std::erase_if(found, [&](const FoundQrCode& code) { return !code.Outline.Overlaps(frame.Viewfinder); });
    if (!found.empty()) return found;
  }
  return {};
}

platform::BarcodeResults NearestTheViewfinderFirst(std::vector<FoundQrCode> found, const PixelRect& viewfinder) {
  const double x = viewfinder.Left + viewfinder.Width / 2.0;
  const double y = viewfinder.Top + viewfinder.Height / 2.0;
  auto distance = [&](const FoundQrCode& code) {
    const OutlinePoint centre = code.Outline.Centre();
    return std::hypot(centre.X - x, centre.Y - y);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const FoundQrCode& a, const FoundQrCode& b) { return distance(a) < distance(b); });
  platform::BarcodeResults codes;
  for (FoundQrCode& code : found) codes.push_back(std::move(code.Code));
  return codes;
}

}  // namespace

FrameReading CameraFrameReader::Read(const CameraFrame& frame, FramePart part) {
  const bool whole = part == FramePart::WholePicture;
  FrameReading reading{NearestTheViewfinderFirst(
      FirstFound(frame, whole ? std::span<const QrPass>(kFallbacks) : std::span(&kEveryFrame, 1)), frame.Viewfinder)};
  if (!whole && reading.Codes.empty() && WholePictureWanted(frame)) reading.Next = FramePart::WholePicture;
  return reading;
}

bool CameraFrameReader::WholePictureWanted(const CameraFrame& frame) {
  const bool detailed = ShowsFineDetail(frame);
  if (detailed) {
    if (plain_frames_ >= kPlainFrames) detailed_frames_ = 0;
    plain_frames_ = 0;
    ++detailed_frames_;
  } else {
    ++plain_frames_;
  }
  const bool wanted = (detailed && detailed_frames_ <= kEagerFrames) || ++frames_since_whole_ >= kWholeEvery;
  if (wanted) frames_since_whole_ = 0;
  return wanted;
}

}  // namespace cantivale::host
