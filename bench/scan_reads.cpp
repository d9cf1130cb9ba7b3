// How many camera-like frames of song cards the scanner's decoder reads,
// beside zxing-cpp at its most permissive on the whole frame (try harder,
// try rotations, both binarizers, the picture inverted too) on the same
// frames; and what the decoder costs a core at the camera's frame rate with
// nothing in view and with a code it cannot read.
//
// Codes are made by libqrencode, not by the decoder's library. Each frame is
// a card aimed at the viewfinder of a phone-sized page (a square of 260 of
// the page's 844 pixels of height, in the middle) over a cluttered table,
// seen as one condition says, at 640 x 480 and 1280 x 720. The scanner reads
// a frame when it returns the card's text within two frames of it held
// still; the whole-frame reader reads it when any of its passes does. Any
// other text returned counts as a wrong one.
//
//   cmake --preset release && cmake --build --preset release && build/release/bench/scan_read_bench
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <ZXing/ReadBarcode.h>

#include "host/camera/camera_frame_reader.hpp"
#include "host/camera/qr_decoder.hpp"
#include "tests/support/qr_video/camera_view.hpp"
#include "tests/support/qr_video/encoded_qr.hpp"
#include "tests/support/qr_video/qr_image.hpp"

namespace cantivale {
namespace {

using host::CameraFrame;
using host::GreyFrame;
using testing::CodeView;

constexpr int kFramesPerCondition = 60;
constexpr int kFramesHeld = 2;
constexpr double kFrameRate = 30;
constexpr int kLoadFrames = 90;
constexpr double kCoreShareGoal = 0.10;

struct Resolution {
  int Width;
  int Height;
};
constexpr Resolution kResolutions[] = {{640, 480}, {1280, 720}};

using Random = std::mt19937;

double Uniform(Random& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

// A table with things on it: a lit gradient and grey boxes.
GreyFrame Scene(const Resolution& size, Random& random) {
  GreyFrame scene = testing::BlankImage(size.Width, size.Height);
  const double from = Uniform(random, 50, 120);
  const double to = Uniform(random, 50, 140);
  for (int y = 0; y < size.Height; ++y) {
    for (int x = 0; x < size.Width; ++x) {
      scene.Pixels[static_cast<std::size_t>(y) * size.Width + x] =
          static_cast<std::uint8_t>(from + (to - from) * (x + y) / (size.Width + size.Height));
    }
  }
  for (int box = 0; box < 12; ++box) {
    const GreyFrame patch = testing::BlankImage(static_cast<int>(Uniform(random, 0.03, 0.2) * size.Width),
                                                static_cast<int>(Uniform(random, 0.03, 0.2) * size.Height),
                                                static_cast<std::uint8_t>(Uniform(random, 20, 230)));
    testing::Place(scene, patch, static_cast<int>(Uniform(random, 0, size.Width)),
                   static_cast<int>(Uniform(random, 0, size.Height)));
  }
  return scene;
}

host::PixelRect Viewfinder(const Resolution& size) {
  const int side = size.Height * 260 / 844;
  return {(size.Width - side) / 2, (size.Height - side) / 2, side, side};
}

// Averages runs of length pixels along (dx, dy): a lens out of focus (both
// directions) or a hand that moved (one).
void Smear(GreyFrame& frame, int length, int dx, int dy) {
  if (length < 2) return;
  const GreyFrame source = frame;
  for (int y = 0; y < frame.Height; ++y) {
    for (int x = 0; x < frame.Width; ++x) {
      int sum = 0;
      for (int step = 0; step < length; ++step) {
        const int sx = std::clamp(x + (step - length / 2) * dx, 0, frame.Width - 1);
        const int sy = std::clamp(y + (step - length / 2) * dy, 0, frame.Height - 1);
        sum += source.Pixels[static_cast<std::size_t>(sy) * frame.Width + sx];
      }
      frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x] = static_cast<std::uint8_t>(sum / length);
    }
  }
}

void Defocus(GreyFrame& frame, int length) {
  Smear(frame, length, 1, 0);
  Smear(frame, length, 0, 1);
}

void ScaleLight(GreyFrame& frame, double factor) {
  for (auto& pixel : frame.Pixels) pixel = static_cast<std::uint8_t>(pixel * factor);
}

// A bright reflection fading out from its centre.
void Glare(GreyFrame& frame, double cx, double cy, double radius, double strength) {
  for (int y = 0; y < frame.Height; ++y) {
    for (int x = 0; x < frame.Width; ++x) {
      const double fall = 1 - std::hypot(x - cx, y - cy) / radius;
      if (fall <= 0) continue;
      auto& pixel = frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x];
      pixel = static_cast<std::uint8_t>(std::min(255.0, pixel + strength * fall));
    }
  }
}

// A card aimed at the viewfinder, about its size, slightly turned; printed
// dark on light, well lit, a little sensor noise and softness.
struct Shot {
  CodeView View;
  double Noise = 2;
  int Softness = 0;
  int Motion = 0;
  double Light = 1;
  double GlareStrength = 0;
};

Shot Aimed(const Resolution& size, Random& random) {
  const auto finder = Viewfinder(size);
  const double side = finder.Width * Uniform(random, 0.7, 1.1);
  return {.View = {.CentreX = size.Width / 2.0 + finder.Width * Uniform(random, -0.2, 0.2),
                   .CentreY = size.Height / 2.0 + finder.Width * Uniform(random, -0.2, 0.2),
                   .Side = side,
                   .Angle = Uniform(random, -8, 8),
                   .Tilt = Uniform(random, 0, 0.08),
                   .Dark = static_cast<std::uint8_t>(Uniform(random, 10, 40)),
                   .Light = static_cast<std::uint8_t>(Uniform(random, 200, 240))},
          .Softness = random() % 2 == 0 ? 0 : 2};
}

void SizeToWidth(Shot& shot, const Resolution& size, double share) { shot.View.Side = size.Width * share; }

struct Condition {
  const char* Name;
  bool BlurGoalExempt;
  std::function<void(Shot&, const Resolution&, Random&)> Change;
};

const std::vector<Condition>& Conditions() {
  static const std::vector<Condition> conditions{
      {"aimed, as held", false, [](Shot&, const Resolution&, Random&) {}},
      {"rotated 0-180 degrees", false,
       [](Shot& s, const Resolution&, Random& r) { s.View.Angle = Uniform(r, 0, 180); }},
      {"tilted", false, [](Shot& s, const Resolution&, Random& r) { s.View.Tilt = Uniform(r, 0.15, 0.35); }},
      {"scaled", false, [](Shot& s, const Resolution&, Random& r) { s.View.Side *= Uniform(r, 0.6, 1.7); }},
      {"low light", false,
       [](Shot& s, const Resolution&, Random& r) {
         s.Light = Uniform(r, 0.12, 0.3);
         s.Noise = Uniform(r, 2, 4);
       }},
      {"low contrast", false,
       [](Shot& s, const Resolution&, Random& r) {
         s.View.Dark = static_cast<std::uint8_t>(Uniform(r, 90, 120));
         s.View.Light = static_cast<std::uint8_t>(s.View.Dark + Uniform(r, 25, 45));
       }},
      {"motion blur", true,
       [](Shot& s, const Resolution&, Random& r) { s.Motion = static_cast<int>(Uniform(r, 4, 10)); }},
      {"defocus", true,
       [](Shot& s, const Resolution&, Random& r) { s.Softness = static_cast<int>(Uniform(r, 4, 8)); }},
      {"noise", false, [](Shot& s, const Resolution&, Random& r) { s.Noise = Uniform(r, 10, 20); }},
      {"glare", false, [](Shot& s, const Resolution&, Random& r) { s.GlareStrength = Uniform(r, 80, 160); }},
      {"light code on a dark card", false,
       [](Shot& s, const Resolution&, Random& r) {
         s.View.Dark = static_cast<std::uint8_t>(Uniform(r, 190, 235));
         s.View.Light = static_cast<std::uint8_t>(Uniform(r, 15, 50));
       }},
      {"code 30% of the frame", false, [](Shot& s, const Resolution& z, Random&) { SizeToWidth(s, z, 0.3); }},
      {"code 20% of the frame", false, [](Shot& s, const Resolution& z, Random&) { SizeToWidth(s, z, 0.2); }},
      {"code 10% of the frame", false, [](Shot& s, const Resolution& z, Random&) { SizeToWidth(s, z, 0.1); }},
      {"everyday mix", false,
       [](Shot& s, const Resolution&, Random& r) {
         s.View.Angle = Uniform(r, 0, 360);
         s.View.Tilt = Uniform(r, 0, 0.2);
         s.View.Side *= Uniform(r, 0.6, 1.5);
         s.Light = Uniform(r, 0.3, 1);
         s.Noise = Uniform(r, 2, 8);
         if (r() % 4 == 0) s.GlareStrength = Uniform(r, 60, 120);
         if (r() % 6 == 0) std::swap(s.View.Dark, s.View.Light);
       }},
  };
  return conditions;
}

CameraFrame Photograph(const Shot& shot, const GreyFrame& code, const Resolution& size, Random& random) {
  CameraFrame frame{Scene(size, random), Viewfinder(size)};
  testing::DrawCode(frame.Picture, code, shot.View);
  if (shot.GlareStrength > 0) {
    const double reach = shot.View.Side * 0.3;
    Glare(frame.Picture, shot.View.CentreX + Uniform(random, -reach, reach),
          shot.View.CentreY + Uniform(random, -reach, reach), shot.View.Side * Uniform(random, 0.25, 0.5),
          shot.GlareStrength);
  }
  Defocus(frame.Picture, shot.Softness);
  Smear(frame.Picture, shot.Motion, 1, random() % 2);
  ScaleLight(frame.Picture, shot.Light);
  testing::AddNoise(frame.Picture, shot.Noise, static_cast<unsigned>(random()));
  return frame;
}

struct Reading {
  bool Read = false;
  bool Wrong = false;
};

Reading Judge(const std::vector<std::string>& texts, const std::string& expected) {
  Reading reading;
  for (const std::string& text : texts) (text == expected ? reading.Read : reading.Wrong) = true;
  return reading;
}

// The viewfinder's part first, then the whole picture when that finds nothing, as the page sends them.
platform::BarcodeResults AppRead(host::CameraFrameReader& reader, const CameraFrame& frame) {
  auto codes = reader.Read(frame, host::FramePart::Viewfinder);
  return codes.empty() ? reader.Read(frame, host::FramePart::WholePicture) : codes;
}

std::vector<std::string> AppTexts(host::CameraFrameReader& reader, const CameraFrame& frame) {
  for (int held = 0; held < kFramesHeld; ++held) {
    std::vector<std::string> texts;
    for (const auto& code : AppRead(reader, frame)) texts.push_back(code.Value);
    if (!texts.empty()) return texts;
  }
  return {};
}

// The most permissive whole-frame read: every pass's texts.
std::vector<std::string> WholeFrameTexts(const CameraFrame& frame) {
  std::vector<std::string> texts;
  for (const bool inverted : {false, true}) {
    GreyFrame picture = frame.Picture;
    if (inverted)
      std::ranges::transform(picture.Pixels, picture.Pixels.begin(), [](std::uint8_t p) { return 255 - p; });
    const ZXing::ImageView image(picture.Pixels.data(), picture.Width, picture.Height, ZXing::ImageFormat::Lum);
    for (const auto binarizer : {ZXing::Binarizer::LocalAverage, ZXing::Binarizer::GlobalHistogram}) {
      const auto hints = ZXing::DecodeHints()
                             .setFormats(ZXing::BarcodeFormat::QRCode)
                             .setTryHarder(true)
                             .setTryRotate(true)
                             .setBinarizer(binarizer);
      for (const auto& result : ZXing::ReadBarcodes(image, hints)) {
        if (result.isValid()) texts.push_back(result.text());
      }
    }
  }
  return texts;
}

// What the scanner did before: the viewfinder's part alone, one binarizer.
std::vector<std::string> ViewfinderOnlyTexts(const CameraFrame& frame) {
  std::vector<std::string> texts;
  for (const auto& found : host::ReadQrPass(frame, {})) texts.push_back(found.Code.Value);
  return texts;
}

struct Tally {
  int Read = 0;
  int Wrong = 0;
  void Add(const Reading& reading) {
    Read += reading.Read;
    Wrong += reading.Wrong;
  }
};

double Share(int count) { return 100.0 * count / kFramesPerCondition; }

bool ReportCondition(const Condition& condition, const Resolution& size, unsigned seed) {
  Random random(seed);
  host::CameraFrameReader reader;
  Tally app;
  Tally whole;
  Tally before;
  for (int i = 0; i < kFramesPerCondition; ++i) {
    const std::string text = "https://c.example/" + std::to_string(10000 + random() % 90000);
    Shot shot = Aimed(size, random);
    condition.Change(shot, size, random);
    const CameraFrame frame = Photograph(shot, testing::EncodedQr(text), size, random);
    app.Add(Judge(AppTexts(reader, frame), text));
    whole.Add(Judge(WholeFrameTexts(frame), text));
    before.Add(Judge(ViewfinderOnlyTexts(frame), text));
  }
  const bool met = app.Wrong == 0 && (condition.BlurGoalExempt || app.Read >= whole.Read);
  std::printf(
      "| %-27s | %4dx%-4d | %5.0f%% | %5.0f%% | %5.0f%% | %d / %d | %s |\n", condition.Name, size.Width, size.Height,
      Share(app.Read), Share(whole.Read), Share(before.Read), app.Wrong, whole.Wrong,
      condition.BlurGoalExempt ? (app.Wrong == 0 ? "no wrong text: met" : "NOT MET") : (met ? "met" : "NOT MET"));
  return met;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds of CPU a frame, the scanner's reader and the whole-frame reader
// taking turns frame by frame over the same frames.
std::pair<double, double> LoadPerFrame(const std::vector<CameraFrame>& frames) {
  host::CameraFrameReader reader;
  double app = 0;
  double whole = 0;
  for (const CameraFrame& frame : frames) {
    double started = ThreadSeconds();
    AppRead(reader, frame);
    app += ThreadSeconds() - started;
    started = ThreadSeconds();
    WholeFrameTexts(frame);
    whole += ThreadSeconds() - started;
  }
  return {app / frames.size(), whole / frames.size()};
}

bool ReportLoad(const char* what, const Resolution& size, bool with_code) {
  Random random(99);
  std::vector<CameraFrame> frames;
  for (int i = 0; i < kLoadFrames; ++i) {
    Shot shot = Aimed(size, random);
    shot.Softness = 12;
    CameraFrame frame{Scene(size, random), Viewfinder(size)};
    if (with_code) frame = Photograph(shot, testing::EncodedQr("https://c.example/12345"), size, random);
    testing::AddNoise(frame.Picture, 2, static_cast<unsigned>(random()));
    frames.push_back(std::move(frame));
  }
  const auto [app, whole] = LoadPerFrame(frames);
  const bool met = app * kFrameRate < kCoreShareGoal;
  std::printf("| %-27s | %4dx%-4d | %5.2f ms | %5.1f%% | %5.2f ms | %.2f | %s |\n", what, size.Width, size.Height,
              app * 1e3, app * kFrameRate * 100, whole * 1e3, app / whole, met ? "met" : "NOT MET");
  return met;
}

int Run() {
  std::printf("Read share over %d frames a condition (a card held %d frames); wrong texts: scanner / whole frame.\n",
              kFramesPerCondition, kFramesHeld);
  std::printf(
      "Goal: the scanner reads at least the whole-frame reader's share but under motion blur and defocus,\n"
      "and returns no wrong text anywhere.\n\n");
  std::printf("| condition | camera | scanner | whole frame | viewfinder only (before) | wrong | goal |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  bool all_met = true;
  unsigned seed = 1;
  for (const Condition& condition : Conditions()) {
    for (const Resolution& size : kResolutions) all_met &= ReportCondition(condition, size, seed++);
  }
  std::printf("\nDecoder load at %.0f frames a second, %d frames; goal under %.0f%% of one core.\n\n", kFrameRate,
              kLoadFrames, kCoreShareGoal * 100);
  std::printf("| in view | camera | scanner a frame | core share | whole frame a frame | ratio | goal |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Resolution& size : kResolutions) {
    all_met &= ReportLoad("nothing", size, false);
    all_met &= ReportLoad("a code too blurred to read", size, true);
  }
  std::printf("\nAll goals %s.\n", all_met ? "met" : "NOT met");
  return 0;
}

}  // namespace
}  // namespace cantivale

int main() { return cantivale::Run(); }
