#include "host/camera/camera_frame_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "host/camera/qr_decoder.hpp"

namespace cantivale::host {

namespace {

using Region = QrPass::Region;
using Binarizer = QrPass::Binarizer;

// A viewfinder's part smaller than this a side holds a card's modules at 2-3
// pixels (a 640 x 480 camera): it is worth enlarging.
constexpr int kEnlargeBelow = 200;

constexpr QrPass kEveryFrame{Region::Viewfinder, Binarizer::LocalAverage, false, false};
constexpr QrPass kEnlargedViewfinder{Region::Viewfinder, Binarizer::GlobalHistogram, false, true};

// Frames take turns at these, so that each runs within two frames.
constexpr std::array<std::array<QrPass, 4>, 2> kTurns{{
    {QrPass{Region::Viewfinder, Binarizer::GlobalHistogram, false, false},
     QrPass{Region::Viewfinder, Binarizer::LocalAverage, true, false},
     QrPass{Region::WholePicture, Binarizer::LocalAverage, false, false},
     QrPass{Region::WholePicture, Binarizer::LocalAverage, true, false}},
    {kEnlargedViewfinder, QrPass{Region::WholePicture, Binarizer::GlobalHistogram, false, false},
     QrPass{Region::WholePicture, Binarizer::GlobalHistogram, true, false},
     QrPass{Region::Viewfinder, Binarizer::GlobalHistogram, true, false}},
}};

bool Worthwhile(const QrPass& pass, const CameraFrame& frame) {
  return !pass.Enlarged || std::max(frame.Viewfinder.Width, frame.Viewfinder.Height) < kEnlargeBelow;
}

std::vector<FoundQrCode> FirstFound(const CameraFrame& frame, std::span<const QrPass> passes) {
  for (const QrPass& pass : passes) {
    if (!Worthwhile(pass, frame)) continue;
    auto found = ReadQrPass(frame, pass);
    if (!found.empty()) return found;
  }
  return {};
}

platform::BarcodeResults NearestTheViewfinderFirst(std::vector<FoundQrCode> found, const PixelRect& viewfinder) {
  const double x = viewfinder.Left + viewfinder.Width / 2.0;
  const double y = viewfinder.Top + viewfinder.Height / 2.0;
  auto distance = [&](const FoundQrCode& code) { return std::hypot(code.CentreX - x, code.CentreY - y); };
  std::stable_sort(found.begin(), found.end(),
                   [&](const FoundQrCode& a, const FoundQrCode& b) { return distance(a) < distance(b); });
  platform::BarcodeResults codes;
  for (FoundQrCode& code : found) codes.push_back(std::move(code.Code));
  return codes;
}

}  // namespace

platform::BarcodeResults CameraFrameReader::Read(const CameraFrame& frame, FramePart part) {
  const std::span<const QrPass> passes =
      part == FramePart::Viewfinder ? std::span(&kEveryFrame, 1) : std::span(kTurns[frames_read_++ % kTurns.size()]);
  return NearestTheViewfinderFirst(FirstFound(frame, passes), frame.Viewfinder);
}

}  // namespace cantivale::host
