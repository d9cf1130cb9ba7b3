// make-qr-y4m: writes a short Y4M video of a QR code on a white frame, for
// Chromium's fake camera (--use-file-for-fake-video-capture).
//
//   make-qr-y4m OUTPUT TEXT [SCALE] [--stained] [--beside TEXT]
//
// The video is 640 x 480, 4:2:0, 10 frames at 30 frames a second (Chromium
// loops it): a grey scene with the code, on its white quiet zone, in the
// middle at SCALE pixels a module (3 unless given). An empty TEXT writes the
// scene without a code. --stained blots the code's middle so that it cannot
// be read (its finder patterns stay whole); --beside puts a second code of
// the same scale to its right, clear of the viewfinder, as the next card on
// a table or a poster.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/qr_video/camera_view.hpp"
#include "tests/support/qr_video/qr_image.hpp"

namespace {

using namespace cantivale;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 10;
constexpr std::uint8_t kSceneGrey = 0x50;
constexpr char kNeutralChroma = static_cast<char>(0x80);

struct Scene {
  std::string Text;
  int Scale = 3;
  bool Stained = false;
  std::string Beside;
};

// Nothing when the arguments make no scene.
std::optional<Scene> ParseScene(int argc, char* argv[]) {
  Scene scene;
  scene.Text = argv[2];
  int next = 3;
  if (next < argc && argv[next][0] != '-') scene.Scale = std::atoi(argv[next++]);
  for (; next < argc; ++next) {
    const std::string_view option = argv[next];
    if (option == "--stained") {
      scene.Stained = true;
    } else if (option == "--beside" && next + 1 < argc) {
      scene.Beside = argv[++next];
    } else {
      return std::nullopt;
    }
  }
  return scene;
}

host::GreyFrame Picture(const Scene& scene) {
  host::GreyFrame frame = testing::BlankImage(kWidth, kHeight, kSceneGrey);
  if (scene.Text.empty()) return frame;
  const host::GreyFrame code = testing::QrImage(scene.Text, scene.Scale);
  const int left = (kWidth - code.Width) / 2;
  const int top = (kHeight - code.Height) / 2;
  testing::Place(frame, code, left, top);
  if (scene.Stained) {
    testing::Stain(frame, {.CentreX = left + code.Width / 2.0,
                           .CentreY = top + code.Height / 2.0,
                           .Side = static_cast<double>(code.Width)});
  }
  if (!scene.Beside.empty())
    testing::Place(frame, testing::QrImage(scene.Beside, scene.Scale), left + code.Width * 5 / 4, top);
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
  const auto scene = argc >= 3 ? ParseScene(argc, argv) : std::nullopt;
  if (!scene) {
    std::cerr << "usage: make-qr-y4m OUTPUT TEXT [SCALE] [--stained] [--beside TEXT]\n";
    return 2;
  }
  if (scene->Scale < 1 || scene->Scale > 16) {
    std::cerr << "make-qr-y4m: SCALE must be 1 to 16 pixels a module\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  WriteY4m(out, Picture(*scene));
  out.close();
  if (!out) {
    std::cerr << "make-qr-y4m: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
