// How many camera-like frames of song cards the scanner's decoder reads,
// beside zxing-cpp at its most permissive on the whole frame (try harder,
// try rotations, both binarizers, the picture inverted too) on the same
// frames, and what the decoder costs a core at the camera's frame rate.
//
// Codes are made by libqrencode, not by the decoder's library. Each frame is
// a card aimed at the viewfinder of a phone-sized page (a square of 260 of
// the page's 844 pixels of height, in the middle) over a cluttered table,
// seen as one condition says, at 640 x 480 and 1280 x 720. Some conditions
// put a second card or a poster's code beside the aimed one, some stain the
// aimed card so that it cannot be read, and some show no card at all. The
// scanner reads a frame when it returns the aimed card's text within two
// frames of it held still, coming into view; the whole-frame reader reads it
// when any of its passes does. Any other text returned counts as a wrong one.
// The core share is the decoder's CPU time over three seconds of the frame
// in view at 30 frames a second, the scan ending at the first text returned.
//
//   cmake --preset release && cmake --build --preset release && build/release/bench/scan_read_bench
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <string_view>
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
constexpr int kFrameRate = 30;
constexpr int kSecondsInView = 3;
constexpr double kCoreShareGoal = 0.05;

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

// A screen of static: every pixel drawn afresh, a little soft.
GreyFrame Static(const Resolution& size, Random& random) {
  GreyFrame screen = testing::BlankImage(size.Width, size.Height);
  for (auto& pixel : screen.Pixels) pixel = static_cast<std::uint8_t>(random() & 0xFF);
  return screen;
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

// What lies beside the aimed card, clear of the viewfinder.
enum class Beside { Nothing, Card, Poster };
// What the camera sees where the aimed card would be.
enum class InView { Card, StainedCard, GlaredCard, Table, Static };

// A card aimed at the viewfinder, about its size, slightly turned; printed
// dark on light, well lit, a little sensor noise and softness.
struct Shot {
  CodeView View;
  double Noise = 2;
  int Softness = 0;
  int Motion = 0;
  double Light = 1;
  double GlareStrength = 0;
  InView Seen = InView::Card;
  Beside Next = Beside::Nothing;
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

// The aimed card a little smaller than the viewfinder, with room beside it for another.
void WithNeighbour(Shot& shot, const Resolution& size, Random& random, InView seen, Beside next) {
  shot.View.Side = Viewfinder(size).Width * Uniform(random, 0.7, 0.9);
  shot.Seen = seen;
  shot.Next = next;
}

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
      {"a card beside the aimed one", false,
       [](Shot& s, const Resolution& z, Random& r) { WithNeighbour(s, z, r, InView::Card, Beside::Card); }},
      {"stained, a card beside", false,
       [](Shot& s, const Resolution& z, Random& r) { WithNeighbour(s, z, r, InView::StainedCard, Beside::Card); }},
      {"glared out, a card beside", false,
       [](Shot& s, const Resolution& z, Random& r) { WithNeighbour(s, z, r, InView::GlaredCard, Beside::Card); }},
      {"stained, a poster beside", false,
       [](Shot& s, const Resolution& z, Random& r) { WithNeighbour(s, z, r, InView::StainedCard, Beside::Poster); }},
      {"stained, finders intact", false, [](Shot& s, const Resolution&, Random&) { s.Seen = InView::StainedCard; }},
      {"nothing in view", false, [](Shot& s, const Resolution&, Random&) { s.Seen = InView::Table; }},
      {"a screen of noise", false, [](Shot& s, const Resolution&, Random&) { s.Seen = InView::Static; }},
  };
  return conditions;
}

std::string CardText(Random& random) { return "https://c.example/" + std::to_string(10000 + random() % 90000); }

// The neighbour as large as the aimed card, a card's width and a half to its left or right.
void DrawNeighbour(GreyFrame& picture, const Shot& shot, Random& random) {
  const std::string text = shot.Next == Beside::Card ? CardText(random) : "https://menu.example/today?table=12";
  CodeView view = shot.View;
  view.CentreX += (random() % 2 == 0 ? -1.5 : 1.5) * view.Side;
  view.Angle = Uniform(random, -8, 8);
  testing::DrawCode(picture, testing::EncodedQr(text), view);
}

CameraFrame Photograph(const Shot& shot, const GreyFrame& code, const Resolution& size, Random& random) {
  CameraFrame frame{shot.Seen == InView::Static ? Static(size, random) : Scene(size, random), Viewfinder(size)};
  const bool card = shot.Seen != InView::Table && shot.Seen != InView::Static;
  if (card) testing::DrawCode(frame.Picture, code, shot.View);
  if (shot.Seen == InView::StainedCard) testing::Stain(frame.Picture, shot.View);
  if (shot.Seen == InView::GlaredCard)
    Glare(frame.Picture, shot.View.CentreX, shot.View.CentreY, shot.View.Side * 0.4, 600);
  if (shot.Next != Beside::Nothing) DrawNeighbour(frame.Picture, shot, random);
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

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct ScannerRun {
  std::vector<std::string> Texts;
  // The frame (counted from 1) whose reading returned the texts; 0 for none.
  int ReadAt = 0;
  double Seconds = 0;
};

// The frame held in view for kSecondsInView with a fresh reader, as the page
// sends it: each video frame's viewfinder part, then its whole picture when
// the reader asks for it, until a reading returns texts.
ScannerRun Scan(const CameraFrame& frame) {
  host::CameraFrameReader reader;
  ScannerRun run;
  const double started = ThreadSeconds();
  for (int held = 1; held <= kSecondsInView * kFrameRate && run.Texts.empty(); ++held) {
    host::FrameReading reading = reader.Read(frame, host::FramePart::Viewfinder);
    if (reading.Next == host::FramePart::WholePicture) reading = reader.Read(frame, host::FramePart::WholePicture);
    for (const auto& code : reading.Codes) run.Texts.push_back(code.Value);
    if (!run.Texts.empty()) run.ReadAt = held;
  }
  run.Seconds = ThreadSeconds() - started;
  return run;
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

// The scanner's passes but for the binarizer, each read with both.
struct PassShape {
  const char* Name;
  host::QrPass::Region Part;
  bool Inverted;
  bool Enlarged;
};
constexpr PassShape kPassShapes[] = {
    {"viewfinder", host::QrPass::Region::Viewfinder, false, false},
    {"viewfinder, enlarged", host::QrPass::Region::Viewfinder, false, true},
    {"around the viewfinder", host::QrPass::Region::AroundViewfinder, false, false},
    {"around the viewfinder, inverted", host::QrPass::Region::AroundViewfinder, true, false},
    {"whole picture, halved", host::QrPass::Region::WholePicture, false, false},
};
constexpr host::QrPass::Binarizer kBinarizers[] = {host::QrPass::Binarizer::LocalAverage,
                                                   host::QrPass::Binarizer::GlobalHistogram};

// Frames read by each pass shape with each binarizer: over every condition,
// over low contrast alone and over the smallest codes alone.
struct PassReads {
  using Counts = std::array<std::array<int, 2>, std::size(kPassShapes)>;
  Counts All{};
  Counts LowContrast{};
  Counts Small{};
};

void CountPassReads(const CameraFrame& frame, const std::string& expected, std::string_view condition,
                    PassReads& reads) {
  for (std::size_t shape = 0; shape < std::size(kPassShapes); ++shape) {
    for (std::size_t b = 0; b < std::size(kBinarizers); ++b) {
      const auto& [name, part, inverted, enlarged] = kPassShapes[shape];
      const auto found = host::ReadQrPass(frame, {part, kBinarizers[b], inverted, enlarged});
      const bool read = std::ranges::any_of(found, [&](const auto& code) { return code.Code.Value == expected; });
      reads.All[shape][b] += read;
      reads.LowContrast[shape][b] += read && condition == "low contrast";
      reads.Small[shape][b] += read && condition == "code 10% of the frame";
    }
  }
}

struct Tally {
  int Read = 0;
  int Wrong = 0;
  double Seconds = 0;
  void Add(const Reading& reading, double seconds) {
    Read += reading.Read;
    Wrong += reading.Wrong;
    Seconds += seconds;
  }
};

double Share(int count) { return 100.0 * count / kFramesPerCondition; }

// The aimed card's text, or none where it cannot be read or is not there.
std::string Readable(const Shot& shot, const std::string& text) { return shot.Seen == InView::Card ? text : ""; }

bool ReportCondition(const Condition& condition, const Resolution& size, unsigned seed, PassReads& pass_reads) {
  Random random(seed);
  Tally app;
  Tally whole;
  bool readable = false;
  for (int i = 0; i < kFramesPerCondition; ++i) {
    const std::string text = CardText(random);
    Shot shot = Aimed(size, random);
    condition.Change(shot, size, random);
    const CameraFrame frame = Photograph(shot, testing::EncodedQr(text), size, random);
    const std::string expected = Readable(shot, text);
    readable = !expected.empty();
    const ScannerRun run = Scan(frame);
    const Reading seen = Judge(run.Texts, expected);
    app.Add({.Read = seen.Read && run.ReadAt <= kFramesHeld, .Wrong = seen.Wrong}, run.Seconds);
    if (readable) CountPassReads(frame, expected, condition.Name, pass_reads);
    const double started = ThreadSeconds();
    const auto texts = WholeFrameTexts(frame);
    whole.Add(Judge(texts, expected), ThreadSeconds() - started);
  }
  const double core_share = app.Seconds / kFramesPerCondition / kSecondsInView;
  const double whole_ms = whole.Seconds / kFramesPerCondition * 1e3;
  const bool reads_enough = !readable || condition.BlurGoalExempt || app.Read >= whole.Read;
  const bool met = app.Wrong == 0 && reads_enough && core_share < kCoreShareGoal;
  auto share = [&](int count) { return readable ? std::to_string(static_cast<int>(Share(count) + 0.5)) + "%" : "-"; };
  std::printf("| %-27s | %4dx%-4d | %6s | %6s | %d / %d | %5.1f%% | %6.2f ms | %s |\n", condition.Name, size.Width,
              size.Height, share(app.Read).c_str(), share(whole.Read).c_str(), app.Wrong, whole.Wrong,
              core_share * 100, whole_ms, met ? "met" : "NOT MET");
  std::fflush(stdout);
  return met;
}

int Run() {
  std::printf(
      "Read share over %d frames a condition (a card held %d frames); wrong texts: scanner / whole frame;\n"
      "the scanner's share of a core over %d s of the frame in view at %d frames a second, beside the\n"
      "whole-frame reader's time a frame.\n",
      kFramesPerCondition, kFramesHeld, kSecondsInView, kFrameRate);
  std::printf(
      "Goal: the scanner reads at least the whole-frame reader's share but under motion blur and defocus,\n"
      "returns no wrong text anywhere and takes under %.0f%% of a core everywhere.\n\n",
      kCoreShareGoal * 100);
  std::printf(
      "| condition | camera | scanner | whole frame | wrong | scanner core share | whole frame a frame | goal |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  bool all_met = true;
  unsigned seed = 1;
  PassReads pass_reads;
  for (const Condition& condition : Conditions()) {
    for (const Resolution& size : kResolutions) all_met &= ReportCondition(condition, size, seed++, pass_reads);
  }
  std::printf(
      "\nFrames with a readable card read by each pass alone, by binarizer, over every condition and\n"
      "over low contrast and over codes 10%% of the frame wide alone (%d frames each):\n\n",
      kFramesPerCondition * static_cast<int>(std::size(kResolutions)));
  std::printf(
      "| pass | LocalAverage | GlobalHistogram | low contrast: LocalAverage | GlobalHistogram "
      "| small: LocalAverage | GlobalHistogram |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (std::size_t shape = 0; shape < std::size(kPassShapes); ++shape) {
    const auto& all = pass_reads.All[shape];
    const auto& low = pass_reads.LowContrast[shape];
    const auto& small = pass_reads.Small[shape];
    std::printf("| %-31s | %5d | %5d | %3d | %3d | %3d | %3d |\n", kPassShapes[shape].Name, all[0], all[1], low[0],
                low[1], small[0], small[1]);
  }
  std::printf("\nAll goals %s.\n", all_met ? "met" : "NOT met");
  return 0;
}

}  // namespace
}  // namespace cantivale

int main() { return cantivale::Run(); }
