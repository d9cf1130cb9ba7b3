#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include "host/camera/camera_endpoint.hpp"
#include "platform/pages/camera_page.hpp"
#include "tests/support/qr_video/qr_image.hpp"
#include "tests/unit/host/loopback_page.hpp"

namespace cantivale::host {
namespace {

namespace asio = boost::asio;

// A frame message as the shell page sends it: the picture is all viewfinder.
std::string FrameMessage(const GreyFrame& picture) {
  std::string message;
  for (const int value : {picture.Width, picture.Height, 0, 0, picture.Width, picture.Height, 0}) {
    message.push_back(static_cast<char>(value & 0xff));
    message.push_back(static_cast<char>(value >> 8));
  }
  message.append(picture.Pixels.begin(), picture.Pixels.end());
  return message;
}

// What the page sees after sending one frame: the error of its read, none
// when the frame was answered.
struct PageSees {
  bool Done = false;
  boost::system::error_code ReadError;
};

// The page's shell waits for an answer to each frame and opens a new
// connection, with its back-off and its message, when one ends; a connection
// left open without an answer would leave a scanner that reads nothing.
TEST(CameraEndpointTest, AFrameThatCannotBeAnsweredEndsTheConnection) {
  asio::io_context io;
  LoopbackPage loopback(io);
  // A card in view whose scanning page fails as it takes the code: the answer
  // to the frame cannot be made.
  auto page = std::make_shared<platform::CameraPage>();
  page->Camera->DetectionFinished.Subscribe(
      [](const platform::BarcodeResults&) { throw std::runtime_error("the page failed"); });
  CameraEndpoint camera([page] { return page; });
  camera.Accept(loopback.TakeServerEnd());

  PageSees sees;
  auto& client = loopback.Client();
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        client.binary(true);
        co_await client.async_write(asio::buffer(FrameMessage(testing::QrImage("HITS-0042", 4))),
                                    asio::use_awaitable);
        boost::beast::flat_buffer answer;
        auto [error, size] = co_await client.async_read(answer, asio::as_tuple(asio::use_awaitable));
        sees = {true, error};
      },
      asio::detached);

  ASSERT_TRUE(RunUntil(io, [&] { return sees.Done; })) << "the page got neither an answer nor a close";
  EXPECT_TRUE(sees.ReadError) << "the frame was answered";
}

}  // namespace
}  // namespace cantivale::host
