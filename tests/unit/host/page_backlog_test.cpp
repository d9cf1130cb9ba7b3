/*
 * Checks that a page which falls behind is dropped, in two ways: by bytes queued in PageSocket,
 * and by renders the page has not confirmed to BrowserWebView. Real loopback sockets carry the
 * messages, and the test thread runs both ends by turning one io_context, so nothing moves between
 * those turns.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/json/parse.hpp>

#include "host/browser_web_view.hpp"
#include "host/page_socket.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_provider.hpp"
#include "tests/unit/host/loopback_page.hpp"

namespace cantivale::host {
namespace {

TEST(PageBacklogTest, APageThatDoesNotReadIsDroppedOnceTooFarBehind) {
  boost::asio::io_context io;
  LoopbackPage page(io);
  auto socket = std::make_shared<PageSocket>(page.TakeServerEnd());
  bool closed = false;
  socket->Start([](std::string_view) {}, [&] { closed = true; });

  const std::string update(1024 * 1024, 'x');
  // The loop sends past twice the bound, because socket buffers may take a part before the queue
  // grows. The <= adds one update: with a bound of 4 MiB it would send nine of 1 MiB each.
  for (std::size_t sent = 0; sent <= 2 * kMaxQueuedForPage; sent += update.size()) socket->Send(update);
  EXPECT_TRUE(RunUntil(io, [&] { return closed; })) << "the page never reads; app-host must not queue for it forever";
}

// Each render shows a new count, so each is an update for the page.
class Clicks : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override {
    b.OpenElement("button");
    b.OnClick([](Clicks&) {});
    b.Text(std::to_string(++renders_));
    b.CloseElement();
  }

 private:
  int renders_ = 0;
};

// Reads everything a page gets, as a browser would, but confirms no render.
class ReadingPage {
 public:
  explicit ReadingPage(boost::asio::io_context& io) : loopback_(io) {}
  PageSocket::Stream TakeServerEnd() { return loopback_.TakeServerEnd(); }
  void StartReading() { Read(); }
  bool Ended() const { return ended_; }
  // The version of the last render or edits message.
  std::uint64_t LastRenderVersion() const { return last_render_; }

 private:
  void Read() {
    // One read is pending at a time and its handler starts the next. The handler holds this, so
    // the page must stay in place while io runs.
    loopback_.Client().async_read(buffer_, [this](boost::system::error_code error, std::size_t) {
      if (error) {
        ended_ = true;
        return;
      }
      auto message = boost::json::parse(boost::beast::buffers_to_string(buffer_.data())).as_object();
      // Without clearing, the next message would be appended to this one and the parse would fail.
      buffer_.clear();
      if (message["t"] == "render" || message["t"] == "edits")
        last_render_ = message["version"].to_number<std::uint64_t>();
      Read();
    });
  }

  LoopbackPage loopback_;
  boost::beast::flat_buffer buffer_;
  bool ended_ = false;
  std::uint64_t last_render_ = 0;
};

TEST(PageBacklogTest, APageThatConfirmsNoRenderIsDroppedAndAReconnectGetsTheCurrentRender) {
  boost::asio::io_context io;
  platform::ServiceProvider services = platform::ServiceCollection().Build();
  platform::Renderer renderer(io.get_executor(), services);
  BrowserWebView web_view(io.get_executor(), "http://127.0.0.1:1/");
  web_view.Show(renderer);
  auto render = [&] {
    // Posting makes RenderRoot run on the renderer's own executor. restart is needed because the
    // previous poll left the context stopped, and poll then runs what is ready without waiting for
    // more.
    boost::asio::post(io, [&] { renderer.RenderRoot<Clicks>(); });
    io.restart();
    io.poll();
  };
  render();

  ReadingPage first(io);
  web_view.Connect(std::make_shared<PageSocket>(first.TakeServerEnd()));
  first.StartReading();
  // ReadingPage sends no "rendered" message, so each of these renders stays unconfirmed although
  // the page has read it.
  for (std::uint64_t i = 0; i < BrowserWebView::MaxUnconfirmedRenders; ++i) render();
  EXPECT_TRUE(RunUntil(io, [&] { return first.LastRenderVersion() == renderer.RenderVersion(); }));
  EXPECT_FALSE(first.Ended()) << "within the bound the page stays";

  for (int i = 0; i < 3; ++i) render();
  EXPECT_TRUE(RunUntil(io, [&] { return first.Ended(); })) << "too far behind: dropped";

  ReadingPage second(io);
  web_view.Connect(std::make_shared<PageSocket>(second.TakeServerEnd()));
  second.StartReading();
  // Nothing renders between the drop and this point, so the current version can reach the second
  // page only through connecting. That it stays connected shows the first page's backlog is not
  // counted against it.
  EXPECT_TRUE(RunUntil(io, [&] { return second.LastRenderVersion() == renderer.RenderVersion(); }));
  EXPECT_FALSE(second.Ended());
}

}  // namespace
}  // namespace cantivale::host
