#include "host/camera/fine_detail.hpp"

#include <cstdlib>

namespace cantivale::host {

namespace {

constexpr int kRowStep = 3;
constexpr int kPixelStep = 2;
// A step between pixels two apart counts from this much: above a dim
// sensor's noise, below a low-contrast or blurred card's modules.
constexpr int kMinStep = 16;
// A code's modules of 2 to 8 pixels step on 12-50% of the samples, a
// quarter of a code over the part on 3% or more; a box's edge across the
// part on about 1%.
constexpr double kDetailShare = 0.02;

}  // namespace

bool ShowsFineDetail(const CameraFrame& frame) {
  const PixelRect& part = frame.Viewfinder;
  if (part.Width <= kPixelStep) return false;
  int steps = 0;
  int samples = 0;
  for (int y = 0; y < part.Height; y += kRowStep) {
    const std::uint8_t* pixels =
        &frame.Picture.Pixels[static_cast<std::size_t>(part.Top + y) * frame.Picture.Width + part.Left];
    for (int x = 0; x + kPixelStep < part.Width; ++x)
      steps += std::abs(pixels[x + kPixelStep] - pixels[x]) >= kMinStep;
    samples += part.Width - kPixelStep;
  }
  return steps > kDetailShare * samples;
}

}  // namespace cantivale::host
