/*
 * Draws QR codes into synthetic grey pictures and checks what the camera code makes of them, from
 * message bytes to reported texts. Most reader tests build a picture with Frame and pass it to
 * ReadHeld, which plays the page's part: it offers the viewfinder and follows the reader's request
 * for the whole picture. A CameraFrameReader keeps state from frame to frame, so tests start a
 * fresh one wherever earlier frames must not count. The remaining tests cover the overlap
 * geometry, the binary frame format and the thread that runs the decoding.
 */
#include <algorithm>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "host/camera/camera_frame_reader.hpp"
#include "host/camera/code_outline.hpp"
#include "host/camera/decoder_thread.hpp"
#include "host/camera/grey_frame.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/support/qr_video/camera_view.hpp"
#include "tests/support/qr_video/encoded_qr.hpp"
#include "tests/support/qr_video/qr_image.hpp"

namespace cantivale::host {
namespace {

using platform::BarcodeResult;
using platform::BarcodeResults;
using testing::BlankImage;
using testing::CodeView;
using testing::DrawCode;
using testing::QrImage;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::uint8_t kScene = 0x60;
// Where a phone-sized page's viewfinder lies in a 640 x 480 camera picture.
constexpr PixelRect kViewfinder{246, 166, 148, 148};
// The centre of the picture and of kViewfinder alike: 246 + 148 / 2 = 320 and 166 + 148 / 2 = 240.
// A code drawn here is therefore the one aimed at, and moving either rectangle alone would break
// that.
constexpr double kCentreX = 320;
constexpr double kCentreY = 240;
// A player holds a card still: a camera view reads it within two frames.
constexpr int kFramesHeld = 2;

struct ShownCode {
  std::string Text;
  CodeView View;
};

// Noise goes on last, so it disturbs the codes as well as the background. The viewfinder does not
// affect the drawing; it only tells the reader where the player aims.
CameraFrame Frame(const std::vector<ShownCode>& codes, double noise = 0, PixelRect viewfinder = kViewfinder) {
  CameraFrame frame{BlankImage(kWidth, kHeight, kScene), viewfinder};
  for (const ShownCode& code : codes) DrawCode(frame.Picture, QrImage(code.Text, 1), code.View);
  if (noise > 0) testing::AddNoise(frame.Picture, noise, 7);
  return frame;
}

std::vector<std::string> Texts(const BarcodeResults& codes) {
  std::vector<std::string> texts;
  for (const BarcodeResult& code : codes) texts.push_back(code.Value);
  return texts;
}

// What a fresh reader finds while the frame is held for the given frames, as
// the page sends them: each frame's viewfinder part, then its whole picture
// when the reader asks for it; the first codes found.
std::vector<std::string> ReadHeld(const CameraFrame& frame, int frames = kFramesHeld) {
  // One reader serves all the held frames, because what it asks for depends on the frames it has
  // already seen.
  CameraFrameReader reader;
  for (int i = 0; i < frames; ++i) {
    FrameReading reading = reader.Read(frame, FramePart::Viewfinder);
    // The second reading replaces the first, so when the whole picture is asked for, only its
    // codes count for this frame.
    if (reading.Next == FramePart::WholePicture) reading = reader.Read(frame, FramePart::WholePicture);
    if (!reading.Codes.empty()) return Texts(reading.Codes);
  }
  return {};
}

CodeView Centred(double side) { return {.CentreX = kCentreX, .CentreY = kCentreY, .Side = side}; }

// The view is taken by value, so the change applies to a copy. This lets a table row start from
// Centred and alter one or two fields in place.
CodeView With(CodeView view, auto change) {
  change(view);
  return view;
}

TEST(CameraFrameReaderTest, ReadsWhatACameraViewReadsAndRefusesTheRest) {
  // The same text is drawn in every row of the table, so only the view and the noise decide
  // whether it is read.
  const std::string card = "https://cards.example/HITS-0042";
  // 25 modules and a quiet zone of 4 on each side.
  constexpr double kModules = 33;
  struct Case {
    const char* name;
    CodeView view;
    double noise;
    bool read;
  };
  // Side includes the quiet zone, so 2.5 pixels a module makes 33 * 2.5 = 82.5 pixels. The
  // off-centre code spans x 190 to 310 and y 110 to 230, and shares 64 x 64 pixels with a
  // viewfinder starting at 246, 166: about 28 % of its area. The code wholly beside it ends at x
  // 170, 76 pixels short. The cut one spans x -90 to 110, so part of it is not in the picture at
  // all.
  const Case cases[] = {
      {"behind the viewfinder", Centred(130), 0, true},
      {"light code on a dark card", With(Centred(130), [](CodeView& v) { v.Dark = 0xE0, v.Light = 0x28; }), 0, true},
      {"low contrast", With(Centred(130), [](CodeView& v) { v.Dark = 0x6E, v.Light = 0x96; }), 0, true},
      {"dim and noisy", With(Centred(130), [](CodeView& v) { v.Dark = 0x06, v.Light = 0x30; }), 4, true},
      {"held close, larger than the viewfinder", Centred(330), 0, true},
      {"turned 45 degrees", With(Centred(140), [](CodeView& v) { v.Angle = 45; }), 0, true},
      {"tilted", With(Centred(150), [](CodeView& v) { v.Tilt = 0.3; }), 0, true},
      {"small modules, 2.5 pixels each", Centred(kModules * 2.5), 0, true},
      {"off-centre, a quarter over the viewfinder",
       With(Centred(120), [](CodeView& v) { v.CentreX = 250, v.CentreY = 170; }), 0, true},
      {"wholly beside the viewfinder", With(Centred(120), [](CodeView& v) { v.CentreX = 110, v.CentreY = 120; }), 0,
       false},
      {"cut by the picture's edge", With(Centred(200), [](CodeView& v) { v.CentreX = 10; }), 0, false},
  };
  for (const Case& c : cases) {
    const auto expected = c.read ? std::vector<std::string>{card} : std::vector<std::string>{};
    EXPECT_EQ(ReadHeld(Frame({{card, c.view}}, c.noise)), expected) << c.name;
  }
  // Noise alone must not be taken for a code, and eight frames give the reader more chances to do
  // so than the usual two.
  EXPECT_EQ(ReadHeld(Frame({}, 4), 8), std::vector<std::string>{}) << "no code";
}

TEST(CameraFrameReaderTest, TheCardAimedAtComesBeforeItsNeighbours) {
  // The aimed card is held close, so only the whole picture holds it; its
  // neighbours lie nearer the picture's corners, one to each side.
  const CameraFrame frame = Frame({{"left neighbour", {.CentreX = 70, .CentreY = 90, .Side = 120}},
                                   {"aimed", Centred(300)},
                                   {"right neighbour", {.CentreX = 570, .CentreY = 390, .Side = 120}}});
  const auto texts = ReadHeld(frame);
  // Stops the test before front() is called on an empty vector, which would be undefined. Whether
  // the neighbours are reported after the aimed card is left open.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "aimed");
}

TEST(CameraFrameReaderTest, ReadsEveryCodeOverTheViewfinderAndKeepsTheirTexts) {
  // The viewfinder is a band across the top 170 rows, and the codes span y 10 to 160, so all three
  // lie inside it. The texts are chosen to be easily damaged: one has characters beyond ASCII, and
  // one is a single space, which trimming would turn into an empty text.
  const CameraFrame frame = Frame({{"Café Ünïcode ♫", {.CentreX = 110, .CentreY = 85, .Side = 150}},
                                   {" ", {.CentreX = 320, .CentreY = 85, .Side = 150}},
                                   {"right", {.CentreX = 530, .CentreY = 85, .Side = 150}}},
                                  0, PixelRect{0, 0, kWidth, 170});
  auto texts = ReadHeld(frame);
  // The order of codes found together is not part of this test. Sorting compares bytes, which puts
  // the space first, then the capital C, then the small r.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{" ", "Café Ünïcode ♫", "right"}));
}

// A card on the table beside the aimed one, or a code that is no card, is
// never taken for the aimed card when that one cannot be read.
TEST(CameraFrameReaderTest, OnlyTheCardAimedAtCounts) {
  // The aimed code spans x 250 to 390, just inside the viewfinder's 246 to 394. The card beside it
  // starts at x 430 and the poster's code ends at x 225, so neither touches the viewfinder, though
  // the whole picture shows both.
  const ShownCode aimed{"https://cards.example/HITS-0042", Centred(140)};
  struct Case {
    const char* name;
    ShownCode beside;
    bool stained;
    std::vector<std::string> read;
  };
  const ShownCode card{"https://cards.example/HITS-0043", {.CentreX = 500, .CentreY = 240, .Side = 140}};
  const ShownCode poster{"https://menu.example/today", {.CentreX = 140, .CentreY = 300, .Side = 170}};
  const Case cases[] = {
      {"stained, a card beside it", card, true, {}},
      {"stained, a poster's code beside it", poster, true, {}},
      {"intact, a card beside it", card, false, {aimed.Text}},
      {"intact, a poster's code beside it", poster, false, {aimed.Text}},
  };
  for (const Case& c : cases) {
    CameraFrame frame = Frame({aimed, c.beside});
    if (c.stained) testing::Stain(frame.Picture, aimed.View);
    // Held far longer than kFramesHeld, because the reader's requests change over time: in the
    // next test a stained card makes it ask again on frame 19. A neighbour must not slip in on
    // such a late look either.
    EXPECT_EQ(ReadHeld(frame, 40), c.read) << c.name;
  }
}

// How often a reader asks for the whole picture over a second of the same
// frame: on the first frames of a card coming into view, then every few.
TEST(CameraFrameReaderTest, AsksForTheWholePictureOftenOnlyWhileACardComesIntoView) {
  CameraFrame stained = Frame({{"https://cards.example/HITS-0042", Centred(140)}}, 2);
  testing::Stain(stained.Picture, Centred(140));
  struct Case {
    const char* name;
    CameraFrame frame;
    std::vector<int> asked;
  };
  // The numbers are frame indexes from 0. With nothing in view every fifteenth frame asks: 14,
  // then 29. A stained card makes the first five frames ask, then the one fifteen after the last
  // of them, 4 + 15 = 19; another fifteen would be 34, past the 30 frames shown.
  const Case cases[] = {
      {"nothing in view", Frame({}, 2), {14, 29}},
      {"a stained card", stained, {0, 1, 2, 3, 4, 19}},
  };
  for (const Case& c : cases) {
    CameraFrameReader reader;
    std::vector<int> asked;
    for (int i = 0; i < 30; ++i) {
      // The request is only noted and the whole picture is never handed over, so the schedule seen
      // here comes from viewfinder readings alone.
      if (reader.Read(c.frame, FramePart::Viewfinder).Next == FramePart::WholePicture) asked.push_back(i);
    }
    EXPECT_EQ(asked, c.asked) << c.name;
  }
}

// The page's smallest frames: a picture a pixel high has no halved or
// enlarged picture worth reading, and reading it fails nothing.
TEST(CameraFrameReaderTest, ReadsAPictureAPixelHigh) {
  const CameraFrame stripes{{8, 1, {0, 0, 255, 255, 0, 0, 255, 255}}, {0, 0, 8, 1}};
  CameraFrameReader reader;
  // The stripes make a fresh reader ask on its very first frame, while the empty view above first
  // asks on frame 14. The whole picture is passed only after that request, as the page would do.
  ASSERT_EQ(reader.Read(stripes, FramePart::Viewfinder).Next, FramePart::WholePicture);
  EXPECT_TRUE(reader.Read(stripes, FramePart::WholePicture).Codes.empty());
}

// A text split over several codes: each holds only part of it, so none is read.
TEST(CameraFrameReaderTest, RefusesACodeThatHoldsPartOfItsText) {
  const std::string text(60, 'x');
  const auto parts = testing::EncodedQrSequence(text, 1);
  // Without a real split the first part would hold the full text, and the refusal below would
  // prove nothing.
  ASSERT_GT(parts.size(), 1u);
  CameraFrame frame{BlankImage(kWidth, kHeight, kScene), kViewfinder};
  DrawCode(frame.Picture, parts.front(), Centred(130));
  EXPECT_EQ(ReadHeld(frame), std::vector<std::string>{});
  // The full text is drawn at the same centre and side as the refused part. That it is read shows
  // the refusal came from the split, not from the place or size of the code.
  DrawCode(frame.Picture, testing::EncodedQr(text), Centred(130));
  EXPECT_EQ(ReadHeld(frame), std::vector<std::string>{text});
}

TEST(CodeOutlineTest, OverlapsARectangleOnlyWhereTheyShareArea) {
  const PixelRect viewfinder{100, 100, 100, 100};
  // A code turned 45 degrees: a diamond of the given centre and half-diagonal.
  auto diamond = [](double x, double y, double r) {
    // The corners go round the diamond: top, right, bottom, left, with y growing downwards.
    return CodeOutline{{{{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}}};
  };
  struct Case {
    const char* name;
    CodeOutline outline;
    bool overlaps;
  };
  // A diamond covers the points whose x and y distances from its centre add up to at most r. For
  // the corner at 100, 100 the centre 90, 90 gives 10 + 10 = 20, within 25, so they overlap. The
  // centre 85, 85 gives 15 + 15 = 30, beyond 25, although the diamond's box reaches 110: comparing
  // boxes would get this row wrong.
  const Case cases[] = {
      {"inside", diamond(150, 150, 20), true},
      {"around it, larger", diamond(150, 150, 400), true},
      {"a point into its side", diamond(90, 150, 20), true},
      {"across its corner", diamond(90, 90, 25), true},
      {"beside it", diamond(60, 150, 20), false},
      {"off its corner, though their boxes overlap", diamond(85, 85, 25), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.outline.Overlaps(viewfinder), c.overlaps) << c.name;
}

// Writes each number as two bytes, low byte first: 1280 is 0x0500 and becomes 00 05. A full header
// has seven numbers, so 14 bytes: picture width and height, viewfinder x, y, width and height,
// then the levels, 0 for full range and 1 for studio range. Numbers must fit in 16 bits, as higher
// bits are lost.
std::string Header(std::vector<int> header) {
  std::string message;
  for (const int number : header) message += {static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)};
  return message;
}

std::string Message(std::vector<int> header, std::size_t pixels) {
  return Header(header) + std::string(pixels, '\x7F');
}

TEST(CameraFrameTest, AcceptsOnlyWholeFramesWithinTheSizeLimitAndAViewfinderInside) {
  struct Case {
    const char* name;
    std::string message;
    bool accepted;
  };
  // The pixel count must equal width times height exactly, so one too few and one too many are
  // both refused. 1280 x 720 is 921,600 pixels and passes; 1025 x 1024 is 1,049,600 and fails
  // although its pixels are all there. The viewfinder must end inside the picture: x 1 plus width
  // 2 gives 3, past a width of 2.
  const Case cases[] = {
      {"empty", "", false},
      {"header cut short", Message({2, 3, 0, 0, 1, 2}, 0), false},
      {"2 x 3 frame", Message({2, 3, 1, 1, 1, 2, 0}, 6), true},
      {"2 x 3 frame in studio range", Message({2, 3, 1, 1, 1, 2, 1}, 6), true},
      {"unknown levels", Message({2, 3, 1, 1, 1, 2, 2}, 6), false},
      {"pixels missing", Message({2, 3, 0, 0, 2, 3, 0}, 5), false},
      {"pixels left over", Message({2, 3, 0, 0, 2, 3, 0}, 7), false},
      {"zero width", Message({0, 3, 0, 0, 0, 3, 0}, 0), false},
      {"1280 x 720", Message({1280, 720, 529, 249, 222, 222, 1}, 1280 * 720), true},
      {"over the pixel limit", Message({1025, 1024, 0, 0, 1, 1, 0}, 1025 * 1024), false},
      {"empty viewfinder", Message({2, 3, 0, 0, 0, 3, 0}, 6), false},
      {"viewfinder past the right edge", Message({2, 3, 1, 0, 2, 3, 0}, 6), false},
      {"viewfinder past the bottom", Message({2, 3, 0, 1, 2, 3, 0}, 6), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCameraFrame(c.message).has_value(), c.accepted) << c.name;
  const auto frame = ParseCameraFrame(Message({2, 3, 1, 1, 1, 2, 0}, 6));
  EXPECT_EQ(frame->Picture.Width, 2);
  EXPECT_EQ(frame->Picture.Height, 3);
  EXPECT_EQ(frame->Picture.Pixels.size(), 6u);
  EXPECT_EQ(frame->Viewfinder, (PixelRect{1, 1, 1, 2}));
}

// A video frame's studio range: black at 16, white at 235.
TEST(CameraFrameTest, StretchesStudioRangeToFullRange) {
  // Built from a list of characters, so the leading zero byte is kept as a pixel; a string literal
  // would end there.
  const std::string pixels{'\x00', '\x10', '\x7E', '\xEB', '\xFF', '\x7E'};
  const auto studio = ParseCameraFrame(Header({6, 1, 0, 0, 6, 1, 1}) + pixels);
  // The 219 steps from 16 to 235 are spread over 255: 126 becomes (126 - 16) * 255 / 219, about
  // 128. Values outside the range, here 0 and 255, are held at the ends instead of wrapping round.
  EXPECT_EQ(studio->Picture.Pixels, (std::vector<std::uint8_t>{0, 0, 128, 255, 255, 128}));
  const auto full = ParseCameraFrame(Header({6, 1, 0, 0, 6, 1, 0}) + pixels);
  EXPECT_EQ(full->Picture.Pixels, (std::vector<std::uint8_t>{0, 16, 126, 235, 255, 126}));
}

CameraFrame CardFrame(const std::string& text) { return Frame({{text, Centred(130)}}); }

TEST(DecoderThreadTest, DecodesOffTheCallersThreadAndReportsOnlyFramesWithCodes) {
  boost::asio::io_context loop;
  DecoderThread decoder;
  // Filled by the handler on the decoder's thread and read here after RunTask returns, so the test
  // relies on the handler having run by then.
  std::vector<std::pair<std::thread::id, BarcodeResults>> reported;
  auto record = [&](const BarcodeResults& codes) { reported.emplace_back(std::this_thread::get_id(), codes); };

  platform::RunTask(loop, decoder.DecodeAsync(Frame({}), FramePart::Viewfinder, record));
  EXPECT_TRUE(reported.empty());
  // The result is the part the page should send next. A code was found in the viewfinder, so the
  // whole picture is not needed.
  EXPECT_EQ(platform::RunTask(loop, decoder.DecodeAsync(CardFrame("HITS-1"), FramePart::Viewfinder, record)),
            FramePart::Viewfinder);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].first, std::this_thread::get_id());
  EXPECT_EQ(Texts(reported[0].second), (std::vector<std::string>{"HITS-1"}));
}

TEST(DecoderThreadTest, AFailingHandlerFailsOnlyItsFrame) {
  boost::asio::io_context loop;
  DecoderThread decoder;
  auto failing = [](const BarcodeResults&) { throw std::runtime_error("handler failed"); };
  // The handler throws on the decoder's thread, yet the exception has to reach whoever awaits the
  // call.
  EXPECT_THROW(platform::RunTask(loop, decoder.DecodeAsync(CardFrame("HITS-1"), FramePart::Viewfinder, failing)),
               std::runtime_error);
  int calls = 0;
  // Uses the same decoder again: its thread must have outlived the exception and still take
  // frames.
  platform::RunTask(
      loop, decoder.DecodeAsync(CardFrame("HITS-2"), FramePart::Viewfinder, [&](const BarcodeResults&) { ++calls; }));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cantivale::host
