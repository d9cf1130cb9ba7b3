/*
 * Checks what becomes of an event whose handler id comes from output older than the latest render.
 * By default it is dropped; with retention on, replaced handlers stay callable until the page
 * acknowledges newer output. Counter retires its id with every click, and Count tells whether an
 * event reached a handler.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

// Each click replaces the clickable element with another one, whose handler
// gets a new id.
class Counter : public ComponentBase {
 public:
  int Count = 0;

 protected:
  void Render(RenderBuilder& b) override {
    // Count 0 draws a button, 1 a link, 2 a button again. Since the tag differs each time, the
    // element is never kept and its handler id changes.
    if (Count % 2 == 0) {
      b.OpenElement("button");
    } else {
      b.OpenElement("a");
    }
    b.OnClick([](Counter& self) { ++self.Count; });
    b.CloseElement();
  }
};

// A browser page sends events with the handler ids of the output it shows,
// which may be older than the renderer's latest pass.
class RendererAcknowledgeTest : public testing::Test {
 protected:
  Counter& RenderCounter() {
    Counter* counter = nullptr;
    boost::asio::post(loop_, [&] { counter = &renderer_.RenderRoot<Counter>(); });
    // Runs the posted render, which sets the pointer, before it is dereferenced.
    loop_.poll();
    return *counter;
  }

  std::string ClickHandlerId() const {
    std::smatch match;
    // match points into this string, so it must be a named variable that outlives the search.
    const std::string html = renderer_.ToHtml();
    EXPECT_TRUE(std::regex_search(html, match, std::regex("data-on-click=\"(\\d+)\"")));
    return match[1];
  }

  void Click(const std::string& handler_id) {
    RunTask(loop_, renderer_.DispatchEventAsync(handler_id, "click", ""));
    // Runs whatever the event left queued on the loop, before the test looks at the output again.
    loop_.restart();
    loop_.poll();
  }

  boost::asio::io_context loop_;
  ServiceProvider services_ = ServiceCollection().Build();
  Renderer renderer_{loop_.get_executor(), services_};
};

TEST_F(RendererAcknowledgeTest, WithoutRetentionAnEventFromOlderOutputIsDropped) {
  auto& counter = RenderCounter();
  const std::string first = ClickHandlerId();
  Click(first);
  ASSERT_NE(ClickHandlerId(), first);
  Click(first);
  EXPECT_EQ(counter.Count, 1);
}

TEST_F(RendererAcknowledgeTest, ReplacedHandlersStayCallableUntilThePageShowsTheNewerOutput) {
  // Switched on before the first render, ahead of any handler being replaced.
  renderer_.RetainReplacedHandlersUntilAcknowledged();
  auto& counter = RenderCounter();
  const std::string first = ClickHandlerId();
  Click(first);
  Click(first);
  EXPECT_EQ(counter.Count, 2);

  // One version before the latest is the output after the first click, which already lacks the
  // first id. Acknowledging it ends that handler's retention, so the next click leaves Count at 2.
  renderer_.AcknowledgeRender(renderer_.RenderVersion() - 1);
  Click(first);
  EXPECT_EQ(counter.Count, 2) << "the page showed newer output than the one with this id";
  // The id in the current output still works after the acknowledgement.
  Click(ClickHandlerId());
  EXPECT_EQ(counter.Count, 3);
}

}  // namespace
}  // namespace cantivale::platform
