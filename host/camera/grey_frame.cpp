#include "host/camera/grey_frame.hpp"

#include <array>

namespace cantivale::host {

namespace {

std::array<int, 6> ReadHeader(std::string_view bytes) {
  std::array<int, 6> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return numbers;
}

bool Inside(const PixelRect& rect, int width, int height) {
  return rect.Width >= 1 && rect.Height >= 1 && rect.Left + rect.Width <= width && rect.Top + rect.Height <= height;
}

}  // namespace

std::optional<CameraFrame> ParseCameraFrame(std::string_view message) {
  if (message.size() < kFrameHeaderSize) return std::nullopt;
  const auto [width, height, left, top, viewfinder_width, viewfinder_height] = ReadHeader(message);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const PixelRect viewfinder{left, top, viewfinder_width, viewfinder_height};
  if (pixels == 0 || pixels > kMaxFramePixels || !Inside(viewfinder, width, height)) return std::nullopt;
  const std::string_view bytes = message.substr(kFrameHeaderSize);
  if (bytes.size() != pixels) return std::nullopt;
  return CameraFrame{{width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}, viewfinder};
}

}  // namespace cantivale::host
