#include <exception>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

using ::testing::ElementsAre;

// One button that fails and one that counts; its after-render hook fails once when told to.
class FaultyPage : public ComponentBase {
 public:
  bool FailAfterRender = false;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.Attribute("class", "fail");
    b.OnClick([]() -> Task<void> { throw std::runtime_error("handler failed"); });
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "count");
    b.OnClick([this] { ++count_; });
    b.Text(std::to_string(count_));
    b.CloseElement();
  }
  void OnAfterRender(bool) override {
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
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errors_.push_back(e.what());
      }
    });
  }

  template <class T>
  void RenderRoot() {
    boost::asio::post(loop_, [this] { renderer_.RenderRoot<T>(); });
    RunLoop();
  }
  void RunLoop() {
    loop_.restart();
    loop_.poll();
  }
  void Click(const std::string& css_class) {
    std::smatch match;
    const std::string html = renderer_.ToHtml();
    ASSERT_TRUE(std::regex_search(html, match, std::regex("class=\"" + css_class + "\" data-on-click=\"(\\d+)\"")));
    RunTask(loop_, renderer_.DispatchEventAsync(match[1], "click", ""));
    RunLoop();
  }

  boost::asio::io_context loop_;
  ServiceProvider services_ = ServiceCollection().Build();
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
  auto& page = const_cast<FaultyPage&>(dynamic_cast<const FaultyPage&>(*renderer_.Root()));
  page.FailAfterRender = true;
  Click("count");
  EXPECT_THAT(errors_, ElementsAre("after render failed"));
  Click("count");
  EXPECT_NE(renderer_.ToHtml().find(">2</button>"), std::string::npos);
}

}  // namespace
}  // namespace cantivale::platform
