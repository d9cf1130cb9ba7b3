// One camera frame as the shell page sends it: the whole camera picture in
// greyscale, one byte a pixel, and where the viewfinder lies in it. On the
// wire a frame is a binary message of a 14-byte header, seven unsigned
// 16-bit little-endian numbers (the picture's width and height, the
// viewfinder's left, top, width and height in the picture's pixels, then the
// levels: 0 for full range, 1 for a video frame's studio range, 16 to 235),
// followed by width x height bytes, row by row. Studio-range pixels are
// stretched to full range as they are read, so that a low-contrast card keeps
// all the contrast it has.
//
//   if (auto frame = ParseCameraFrame(message)) decoder.DecodeAsync(std::move(*frame), ...);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cantivale::host {

// The most pixels a picture may have (1280 x 720 fits); the page scales a
// larger camera picture down below this.
inline constexpr std::size_t kMaxFramePixels = std::size_t{1} << 20;
inline constexpr std::size_t kFrameHeaderSize = 14;
inline constexpr std::size_t kMaxFrameMessage = kFrameHeaderSize + kMaxFramePixels;

struct GreyFrame {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  bool operator==(const PixelRect&) const = default;
};

struct CameraFrame {
  GreyFrame Picture;
  PixelRect Viewfinder;
};

// Nothing unless the message is one whole frame of at most kMaxFramePixels
// pixels whose viewfinder is a rectangle of at least one pixel inside it, in
// levels it names.
std::optional<CameraFrame> ParseCameraFrame(std::string_view message);

}  // namespace cantivale::host
