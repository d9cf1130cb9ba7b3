#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

// A child that shows the content it is given inside a box of its own.
class Panel : public ComponentBase {
 public:
  RenderFragment ChildContent;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("section");
    b.Fragment(ChildContent);
    b.CloseElement();
  }
};

// Writes a button into a panel inside a panel; the button's handler changes
// the page's own state.
class ExpandingPage : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("p");
    b.Text(expanded_ ? "expanded" : "collapsed");
    b.CloseElement();
    b.Component<Panel>([&](Panel& outer) {
      outer.ChildContent = Content([](RenderBuilder& c, ExpandingPage& self) {
        c.Component<Panel>([&](Panel& inner) {
          inner.ChildContent = self.Content([](RenderBuilder& d, ExpandingPage& page) {
            d.OpenElement("button");
            d.OnClick([&page] { page.expanded_ = !page.expanded_; });
            d.CloseElement();
          });
        });
      });
    });
  }

 private:
  bool expanded_ = false;
};

TEST(ChildContent, HandlerInContentRerendersTheComponentThatWroteIt) {
  TestRenderer r;
  r.Render<ExpandingPage>();
  r.Click(r.Find("button"));
  EXPECT_EQ(r.Find("p").TextContent(), "expanded");
  r.Click(r.Find("button"));
  EXPECT_EQ(r.Find("p").TextContent(), "collapsed");
}

}  // namespace
}  // namespace cantivale::platform
