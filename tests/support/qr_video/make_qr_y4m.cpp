// make-qr-y4m: writes a short Y4M video of a QR code on a white frame, for
// Chromium's fake camera (--use-file-for-fake-video-capture).
//
//   make-qr-y4m OUTPUT TEXT [SCALE]
//
// The video is 640 x 480, 4:2:0, 10 frames at 30 frames a second (Chromium
// loops it): a grey scene with the code, on its white quiet zone, in the
// middle at SCALE pixels a module (3 unless given). An empty TEXT writes the
// scene without a code.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/qr_video/qr_image.hpp"

namespace {

using namespace cantivale;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 10;
constexpr std::uint8_t kSceneGrey = 0x50;
constexpr char kNeutralChroma = static_cast<char>(0x80);

host::GreyFrame Picture(const std::string& text, int scale) {
  host::GreyFrame frame = testing::BlankImage(kWidth, kHeight, kSceneGrey);
  if (text.empty()) return frame;
  const host::GreyFrame code = testing::QrImage(text, scale);
  testing::Place(frame, code, (kWidth - code.Width) / 2, (kHeight - code.Height) / 2);
  return frame;
}

void WriteY4m(std::ostream& out, const host::GreyFrame& picture) {
  out << "YUV4MPEG2 W" << picture.Width << " H" << picture.Height << " F30:1 Ip A1:1 C420jpeg\n";
  const std::string chroma(static_cast<std::size_t>(picture.Width / 2) * (picture.Height / 2) * 2, kNeutralChroma);
  for (int i = 0; i < kFrames; ++i) {
    out << "FRAME\n";
    out.write(reinterpret_cast<const char*>(picture.Pixels.data()),
              static_cast<std::streamsize>(picture.Pixels.size()));
    out.write(chroma.data(), static_cast<std::streamsize>(chroma.size()));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: make-qr-y4m OUTPUT TEXT [SCALE]\n";
    return 2;
  }
  const int scale = argc == 4 ? std::atoi(argv[3]) : 3;
  if (scale < 1 || scale > 16) {
    std::cerr << "make-qr-y4m: SCALE must be 1 to 16 pixels a module\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  WriteY4m(out, Picture(argv[2], scale));
  out.close();
  if (!out) {
    std::cerr << "make-qr-y4m: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
