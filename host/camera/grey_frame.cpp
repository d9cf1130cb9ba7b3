/*
 * Turns one binary message into a picture and its viewfinder, or into nothing when the two do not
 * fit together. The header is read first and its numbers checked against each other and the
 * message's length; only then are the pixels copied, and stretched if they are studio range. Later
 * code indexes the pixels by these numbers without checking again.
 */
#include "host/camera/grey_frame.hpp"

#include <algorithm>
#include <array>

namespace cantivale::host {

namespace {

enum Levels { kFullRange = 0, kStudioRange = 1 };

std::array<int, 7> ReadHeader(std::string_view bytes) {
  std::array<int, 7> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Through unsigned char, as a plain char may be signed and a byte from 128 up would turn
    // negative. Bytes 128 and 2 give 128 + 2 * 256 = 640.
    numbers[i] = static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return numbers;
}

bool Inside(const PixelRect& rect, int width, int height) {
  return rect.Width >= 1 && rect.Height >= 1 && rect.Left + rect.Width <= width && rect.Top + rect.Height <= height;
}

// Studio black (16) and below to 0, studio white (235) and above to 255.
std::array<std::uint8_t, 256> StudioToFull() {
  std::array<std::uint8_t, 256> table{};
  for (int level = 0; level < 256; ++level)
    table[level] = static_cast<std::uint8_t>(std::clamp((level - 16) * 255 / (235 - 16), 0, 255));
  return table;
}

std::vector<std::uint8_t> Pixels(std::string_view bytes, int levels) {
  std::vector<std::uint8_t> pixels(bytes.begin(), bytes.end());
  if (levels == kStudioRange) {
    static const std::array<std::uint8_t, 256> stretch = StudioToFull();
    for (std::uint8_t& pixel : pixels) pixel = stretch[pixel];
  }
  return pixels;
}

}  // namespace

std::optional<CameraFrame> ParseCameraFrame(std::string_view message) {
  if (message.size() < kFrameHeaderSize) return std::nullopt;
  const auto [width, height, left, top, viewfinder_width, viewfinder_height, levels] = ReadHeader(message);
  // Widened before multiplying: two 16-bit sides can give a product beyond an int.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const PixelRect viewfinder{left, top, viewfinder_width, viewfinder_height};
  if (pixels == 0 || pixels > kMaxFramePixels || !Inside(viewfinder, width, height)) return std::nullopt;
  if (levels != kFullRange && levels != kStudioRange) return std::nullopt;
  const std::string_view bytes = message.substr(kFrameHeaderSize);
  // Neither short nor long: each row must lie where width times row puts it.
  if (bytes.size() != pixels) return std::nullopt;
  return CameraFrame{{width, height, Pixels(bytes, levels)}, viewfinder};
}

}  // namespace cantivale::host
