#include "host/camera/grey_frame.hpp"

namespace cantivale::host {

namespace {

int ReadSide(std::string_view bytes) {
  return static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
}

}  // namespace

std::optional<GreyFrame> ParseGreyFrame(std::string_view message) {
  if (message.size() < kFrameHeaderSize) return std::nullopt;
  const int width = ReadSide(message.substr(0, 2));
  const int height = ReadSide(message.substr(2, 2));
  if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) return std::nullopt;
  const std::string_view pixels = message.substr(kFrameHeaderSize);
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return std::nullopt;
  return GreyFrame{width, height, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
}

}  // namespace cantivale::host
