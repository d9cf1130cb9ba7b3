// One camera frame as the shell page sends it: greyscale, one byte a pixel,
// cropped to the viewfinder. On the wire a frame is a binary message of a
// 4-byte header (width, then height, each an unsigned 16-bit little-endian
// number) followed by width x height bytes, row by row.
//
//   if (auto frame = ParseGreyFrame(message)) decoder.DecodeAsync(std::move(*frame), ...);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cantivale::host {

// The longest side a frame may have; the page scales its crop below this.
inline constexpr int kMaxFrameSide = 1024;
inline constexpr std::size_t kFrameHeaderSize = 4;
inline constexpr std::size_t kMaxFrameMessage = kFrameHeaderSize + std::size_t{kMaxFrameSide} * kMaxFrameSide;

struct GreyFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// Nothing unless the message is one whole frame of a size from 1 to kMaxFrameSide a side.
std::optional<GreyFrame> ParseGreyFrame(std::string_view message);

}  // namespace cantivale::host
