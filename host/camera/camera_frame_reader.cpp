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

constexpr std::array kViewfinderPasses{
    QrPass{Region::Viewfinder, Binarizer::LocalAverage, false, false},
    QrPass{Region::Viewfinder, Binarizer::GlobalHistogram, false, false},
    QrPass{Region::Viewfinder, Binarizer::LocalAverage, true, false},
    QrPass{Region::Viewfinder, Binarizer::GlobalHistogram, false, true},
};

// Frame n runs the n-th entry (cycling) after the viewfinder's passes.
constexpr std::array<std::array<QrPass, 2>, 2> kWholePictureTurns{{
    {QrPass{Region::WholePicture, Binarizer::LocalAverage, false, false},
     QrPass{Region::WholePicture, Binarizer::GlobalHistogram, true, false}},
    {QrPass{Region::WholePicture, Binarizer::GlobalHistogram, false, false},
     QrPass{Region::WholePicture, Binarizer::LocalAverage, true, false}},
}};

std::vector<FoundQrCode> FirstFound(const CameraFrame& frame, std::span<const QrPass> passes) {
  for (const QrPass& pass : passes) {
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

platform::BarcodeResults CameraFrameReader::Read(const CameraFrame& frame) {
  const auto& turn = kWholePictureTurns[frames_read_++ % kWholePictureTurns.size()];
  auto found = FirstFound(frame, kViewfinderPasses);
  if (found.empty()) found = FirstFound(frame, turn);
  return NearestTheViewfinderFirst(std::move(found), frame.Viewfinder);
}

}  // namespace cantivale::host
