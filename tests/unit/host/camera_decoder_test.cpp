#include <thread>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "host/camera/decoder_thread.hpp"
#include "host/camera/grey_frame.hpp"
#include "host/camera/qr_decoder.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/support/qr_video/qr_image.hpp"

namespace cantivale::host {
namespace {

using platform::BarcodeResult;
using platform::BarcodeResults;
using testing::BlankImage;
using testing::Place;
using testing::QrImage;

GreyFrame CameraFrame(const std::vector<std::string>& texts) {
  GreyFrame frame = BlankImage(640, 480, 0xE0);
  int x = 20;
  for (const std::string& text : texts) {
    const GreyFrame code = QrImage(text, 4);
    Place(frame, code, x, 100);
    x += code.Width + 20;
  }
  return frame;
}

std::vector<std::string> Texts(const BarcodeResults& codes) {
  std::vector<std::string> texts;
  for (const BarcodeResult& code : codes) texts.push_back(code.Value);
  return texts;
}

TEST(QrDecoderTest, ReadsTheCodesOfAFrame) {
  EXPECT_TRUE(DecodeQrCodes(CameraFrame({})).empty());
  EXPECT_EQ(DecodeQrCodes(CameraFrame({"HITS-0042"})), (BarcodeResults{{"HITS-0042", "HITS-0042"}}));
  EXPECT_EQ(DecodeQrCodes(CameraFrame({"Café Ünïcode ♫"})).at(0).Value, "Café Ünïcode ♫");
}

TEST(QrDecoderTest, ReportsEveryCodeAndKeepsBlankTexts) {
  auto texts = Texts(DecodeQrCodes(CameraFrame({"left", " ", "right"})));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{" ", "left", "right"}));
}

TEST(QrDecoderTest, ReadsACodeCutToTheViewfinder) {
  const GreyFrame code = QrImage("https://cards.example/HITS-7", 3);
  GreyFrame crop = BlankImage(code.Width + 10, code.Height + 10);
  Place(crop, code, 5, 5);
  EXPECT_EQ(Texts(DecodeQrCodes(crop)), (std::vector<std::string>{"https://cards.example/HITS-7"}));
}

std::string Message(int width, int height, std::size_t pixels) {
  std::string message{static_cast<char>(width & 0xFF), static_cast<char>(width >> 8),
                      static_cast<char>(height & 0xFF), static_cast<char>(height >> 8)};
  return message + std::string(pixels, '\x7F');
}

TEST(GreyFrameTest, AcceptsOnlyWholeFramesWithinTheSizeLimit) {
  struct Case {
    const char* name;
    std::string message;
    bool accepted;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"header cut short", "\x02\x00\x02", false},
      {"2 x 3 frame", Message(2, 3, 6), true},
      {"pixels missing", Message(2, 3, 5), false},
      {"pixels left over", Message(2, 3, 7), false},
      {"zero width", Message(0, 3, 0), false},
      {"largest frame", Message(kMaxFrameSide, 1, kMaxFrameSide), true},
      {"wider than the limit", Message(kMaxFrameSide + 1, 1, kMaxFrameSide + 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseGreyFrame(c.message).has_value(), c.accepted) << c.name;
  const auto frame = ParseGreyFrame(Message(2, 3, 6));
  EXPECT_EQ(frame->Width, 2);
  EXPECT_EQ(frame->Height, 3);
  EXPECT_EQ(frame->Pixels.size(), 6u);
}

TEST(DecoderThreadTest, DecodesOffTheCallersThreadAndReportsOnlyFramesWithCodes) {
  boost::asio::io_context loop;
  DecoderThread decoder;
  std::vector<std::pair<std::thread::id, BarcodeResults>> reported;
  auto record = [&](const BarcodeResults& codes) { reported.emplace_back(std::this_thread::get_id(), codes); };

  platform::RunTask(loop, decoder.DecodeAsync(CameraFrame({}), record));
  EXPECT_TRUE(reported.empty());
  platform::RunTask(loop, decoder.DecodeAsync(CameraFrame({"HITS-1"}), record));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].first, std::this_thread::get_id());
  EXPECT_EQ(Texts(reported[0].second), (std::vector<std::string>{"HITS-1"}));
}

TEST(DecoderThreadTest, AFailingHandlerFailsOnlyItsFrame) {
  boost::asio::io_context loop;
  DecoderThread decoder;
  auto failing = [](const BarcodeResults&) { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(platform::RunTask(loop, decoder.DecodeAsync(CameraFrame({"HITS-1"}), failing)), std::runtime_error);
  int calls = 0;
  platform::RunTask(loop, decoder.DecodeAsync(CameraFrame({"HITS-2"}), [&](const BarcodeResults&) { ++calls; }));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cantivale::host
