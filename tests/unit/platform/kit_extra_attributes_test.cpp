/*
 * Checks that attributes passed in by the caller end up on a kit component's root element and take
 * precedence over those the component writes itself. RootOf wraps a component type and a selector
 * in a function of one common type, so that a single table and loop can cover components with
 * different parameter structs. A second test looks at the raw markup to see that an attribute is
 * replaced, not doubled, and that its value is escaped.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit/button.hpp"
#include "platform/kit/divider.hpp"
#include "platform/kit/icon.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/overlay.hpp"
#include "platform/kit/paper.hpp"
#include "platform/kit/progress_circular.hpp"
#include "platform/kit/progress_linear.hpp"
#include "platform/kit/stack.hpp"
#include "platform/kit/text.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform::kit {
namespace {

// The role also clashes with one that ProgressLinear writes itself, so its row in the table tests
// replacement too.
const ExtraAttributes LiveRegion = {{"role", "status"}, {"aria-live", "polite"}, {"data-step", "2"}};

// Renders a kit component with the live-region attributes and gives its root element.
template <class T>
std::function<RenderedElement(TestRenderer&)> RootOf(std::string selector) {
  // The component type is fixed here and hidden behind std::function. The selector is captured by
  // copy because the function is called after RootOf has returned.
  return [selector](TestRenderer& r) {
    typename T::Parameters parameters;
    parameters.Attributes = LiveRegion;
    // Applies just to components that have such a parameter. An overlay that is not visible
    // renders nothing, so Find would have no root to return.
    if constexpr (requires { parameters.Visible; }) parameters.Visible = true;
    r.Render<T>(parameters);
    return r.Find(selector);
  };
}

TEST(KitExtraAttributes, EveryComponentWritesThemOnItsRootElement) {
  struct Case {
    std::string component;
    std::function<RenderedElement(TestRenderer&)> root;
  };
  const std::vector<Case> cases = {
      {"Button", RootOf<Button>("button")},
      {"IconButton", RootOf<IconButton>("button")},
      {"Text", RootOf<Text>("p")},
      {"Paper", RootOf<Paper>("div.kit-paper")},
      {"Stack", RootOf<Stack>("div.kit-stack")},
      {"Overlay", RootOf<Overlay>("div.kit-overlay")},
      {"Icon", RootOf<Icon>("span.kit-icon")},
      {"ProgressLinear", RootOf<ProgressLinear>("div.kit-progress-linear")},
      {"ProgressCircular", RootOf<ProgressCircular>("div.kit-progress-circular")},
      {"Divider", RootOf<Divider>("hr")},
  };
  for (const Case& c : cases) {
    TestRenderer r;
    RenderedElement root = c.root(r);
    // The loop runs the same checks for each component, so the name is needed to tell which one
    // failed.
    EXPECT_EQ(root.GetAttribute("role"), "status") << c.component;
    EXPECT_EQ(root.GetAttribute("aria-live"), "polite") << c.component;
    EXPECT_EQ(root.GetAttribute("data-step"), "2") << c.component;
  }
}

TEST(KitExtraAttributes, ReplaceAnAttributeTheComponentWritesItself) {
  TestRenderer r;
  r.Render<ProgressLinear>(
      {.Indeterminate = true, .Attributes = {{"role", "status"}, {"aria-label", "Resolving <card>"}}});
  const std::string markup = r.Markup();
  // The old role is searched for in the whole markup, so the test also fails if both roles are
  // written.
  EXPECT_EQ(markup.find("progressbar"), std::string::npos) << markup;
  // The angle brackets must come out as entities: "Resolving <card>" is written with &lt; and
  // &gt;.
  EXPECT_NE(markup.find("aria-label=\"Resolving &lt;card&gt;\""), std::string::npos) << markup;
}

}  // namespace
}  // namespace cantivale::platform::kit
