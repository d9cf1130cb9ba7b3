/*
 * Checks that an exception in a handler, an after-render hook, a render or an initialiser reaches
 * the renderer's error handler and leaves the renderer working. The fixture drives a Renderer on
 * an Asio loop and collects the messages. Each test provokes one failure, runs the loop, and then
 * shows through a later click or render that the other work went on. Nothing renders until the
 * loop is run, so each request is followed by RunLoop.
 */
#include <exception>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One button that fails and one that counts; its after-render hook fails once when told to.
class FaultyPage : public ComponentBase {
 public:
  bool FailAfterRender = false;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.Attribute("class", "fail");
    // Without a co_await or co_return this is no coroutine, so the exception leaves the call
    // itself before any Task exists.
    b.OnClick([](FaultyPage&) -> Task<void> { throw std::runtime_error("handler failed"); });
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "count");
    b.OnClick([](FaultyPage& self) { ++self.count_; });
    b.Text(std::to_string(count_));
    b.CloseElement();
  }
  void OnAfterRender(bool) override {
    // The flag is cleared before the throw, so the render after the failure succeeds.
    if (std::exchange(FailAfterRender, false)) throw std::runtime_error("after render failed");
  }

 private:
  int count_ = 0;
};

// A renderer as a host runs it, whose error handler notes each message.
class RendererErrorsTest : public testing::Test {
 protected:
  RendererErrorsTest() {
    renderer_.SetErrorHandler([this](std::exception_ptr error) {
      try {
        // An exception_ptr gives no access to its message, so it is thrown again to be caught by
        // type.
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errors_.push_back(e.what());
      }
    });
  }

  template <class T>
  void RenderRoot() {
    // Posted so that the root is rendered from within the loop, as later renders are.
    boost::asio::post(loop_, [this] { renderer_.RenderRoot<T>(); });
    RunLoop();
  }
  template <class T>
  T& Root() {
    // The cast to a reference throws std::bad_cast when the root is not a T.
    return const_cast<T&>(dynamic_cast<const T&>(*renderer_.Root()));
  }
  // The root's child component at that place of its output.
  template <class T>
  T& Child(std::size_t index) {
    // The index counts all rendered nodes, not just components; std::get throws if the node there
    // is of another kind.
    const auto& node = renderer_.Root()->RenderedNodes()[index];
    return const_cast<T&>(dynamic_cast<const T&>(*std::get<ComponentNode>(node.Content).Instance));
  }
  void RunLoop() {
    // A loop that ran out of work stays stopped, and poll would return at once without this. Poll
    // runs what is ready and does not wait.
    loop_.restart();
    loop_.poll();
  }
  void Click(const std::string& css_class) {
    std::smatch match;
    const std::string html = renderer_.ToHtml();
    // The handler id is taken from the current markup at each click. The pattern needs
    // data-on-click right after the class attribute, so Render must set nothing in between.
    ASSERT_TRUE(std::regex_search(html, match, std::regex("class=\"" + css_class + "\" data-on-click=\"(\\d+)\"")));
    RunTask(loop_, renderer_.DispatchEventAsync(match[1], "click", ""));
    // Dispatching runs the handler; the render it asks for may still be queued.
    RunLoop();
  }

  boost::asio::io_context loop_;
  ServiceProvider services_ = ServiceCollection().Build();
  // Declared after the loop and the services it is built from, so it is also destroyed before
  // them.
  Renderer renderer_{loop_.get_executor(), services_};
  std::vector<std::string> errors_;
};

TEST_F(RendererErrorsTest, HandlerErrorGoesToTheErrorHandlerAndTheNextEventIsHandled) {
  RenderRoot<FaultyPage>();
  Click("fail");
  EXPECT_THAT(errors_, ElementsAre("handler failed"));
  Click("count");
  EXPECT_NE(renderer_.ToHtml().find(">1</button>"), std::string::npos);
}

TEST_F(RendererErrorsTest, AfterRenderErrorGoesToTheErrorHandler) {
  RenderRoot<FaultyPage>();
  auto& page = Root<FaultyPage>();
  page.FailAfterRender = true;
  Click("count");
  EXPECT_THAT(errors_, ElementsAre("after render failed"));
  Click("count");
  // A count of 2 shows that the first click was counted too, although the hook failed after it.
  EXPECT_NE(renderer_.ToHtml().find(">2</button>"), std::string::npos);
}

// Counts its renders; fails its next one when told to.
class Tile : public ComponentBase {
 public:
  bool FailNextRender = false;
  int Renders = 0;
  void Poke() { StateHasChanged(); }

 protected:
  void Render(RenderBuilder& b) override {
    if (std::exchange(FailNextRender, false)) throw std::runtime_error("tile failed");
    // Counted after the possible throw, so a failed render leaves the number as it was.
    ++Renders;
    b.OpenElement("i");
    b.CloseElement();
  }
};

class TwoTiles : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    b.Component<Tile>();
    b.Component<Tile>();
  }
};

TEST_F(RendererErrorsTest, AFailedRerenderLeavesTheComponentsQueuedWithItToRender) {
  RenderRoot<TwoTiles>();
  Tile& first = Child<Tile>(0);
  Tile& second = Child<Tile>(1);
  first.FailNextRender = true;
  // Both tiles are queued before the loop runs, with the failing one first. Each has rendered once
  // by now: the failure leaves first at 1 while second goes to 2, and the next round brings them
  // to 2 and 3.
  first.Poke();
  second.Poke();
  RunLoop();
  EXPECT_THAT(errors_, ElementsAre("tile failed"));
  EXPECT_EQ(second.Renders, 2);

  first.Poke();
  second.Poke();
  RunLoop();
  EXPECT_EQ(first.Renders, 2);
  EXPECT_EQ(second.Renders, 3);
}

// Fails in OnInitialized, as a component whose service is missing does.
struct FailsToStartParameters {
  // Compared by address: the test's log.
  std::shared_ptr<std::vector<std::string>> Calls = {};

  bool operator==(const FailsToStartParameters&) const = default;
};

class FailsToStart : public ComponentOf<FailsToStartParameters> {
 protected:
  void OnInitialized() override { throw std::runtime_error("no snackbar service"); }
  void Render(RenderBuilder&) override { Calls->push_back("render"); }
  void Dispose() override { Calls->push_back("dispose"); }
};

class HostOfFailing : public ComponentBase {
 public:
  bool Show = true;
  // Owned by the host and handed to the child, so calls on the child stay readable after it has
  // been removed.
  std::shared_ptr<std::vector<std::string>> Calls = std::make_shared<std::vector<std::string>>();
  void Poke() { StateHasChanged(); }

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("p");
    b.Text("host");
    b.CloseElement();
    if (Show) b.Component<FailsToStart>({.Calls = Calls});
  }
};

TEST_F(RendererErrorsTest, AComponentWhoseInitialisationFailedIsNeverRenderedNorDisposed) {
  RenderRoot<HostOfFailing>();
  auto& host = Root<HostOfFailing>();
  EXPECT_THAT(errors_, ElementsAre("no snackbar service"));
  EXPECT_NE(renderer_.ToHtml().find(">host</p>"), std::string::npos) << "the parent renders on";

  // The first pass renders with the failed child still wanted, and the second drops it. Neither
  // may call Render or Dispose on it, and the error count of 1 shows that initialisation was not
  // tried again.
  host.Poke();
  RunLoop();
  host.Show = false;
  host.Poke();
  RunLoop();
  EXPECT_THAT(*host.Calls, IsEmpty());
  EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
}  // namespace cantivale::platform
