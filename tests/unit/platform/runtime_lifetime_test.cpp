/*
 * Checks how waits on the clock end for a component that stays and for one that is disposed.
 * Patient starts one wait on initialisation and one on a click. The test then leaves it in place
 * or renders another root, advances the clock by the full second and reads what each wait
 * recorded.
 */
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/task.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::platform {
namespace {

using ::testing::UnorderedElementsAre;

// Waits in OnInitializedAsync and in a click's handler, and notes what each
// wait came to, as a page's catch-all at the edge of a user flow would.
class Patient : public ComponentBase {
 public:
  std::vector<std::string> Seen;

 protected:
  Task<void> OnInitializedAsync() override { co_await WaitAsync("init"); }
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.OnClick([](Patient& self) -> Task<void> { co_await self.WaitAsync("click"); });
    b.CloseElement();
  }

 private:
  Task<void> WaitAsync(std::string what) {
    auto clock = Services().GetRequiredService<IClock>();
    try {
      co_await clock->DelayAsync(std::chrono::seconds(1));
      Seen.push_back(what + " went on");
    } catch (const std::exception& error) {
      // current_exception must be called inside the catch block, while the exception is still
      // being handled.
      Seen.push_back(
          what + (IsCancellation(std::current_exception()) ? " cancelled" : " failed: " + std::string(error.what())));
    }
  }
};

class Elsewhere : public ComponentBase {
 protected:
  void Render(RenderBuilder&) override {}
};

TEST(ComponentLifetime, WaitsOfADisposedComponentEndAsACancellation) {
  for (bool disposed : {false, true}) {
    SCOPED_TRACE(disposed ? "disposed" : "live");
    TestRenderer r;
    auto& patient = r.Render<Patient>();
    auto running = patient.shared_from_this();  // as its running waits keep it
    r.Click(r.Find("button"));
    // The clock has not moved yet, so both waits are still pending when the new root takes
    // Patient's place.
    if (disposed) r.Render<Elsewhere>();
    r.Clock().Advance(std::chrono::seconds(1));
    r.RunUntilIdle();
    if (disposed) {
      // Both waits fall due at the same clock time, so the test accepts either order.
      EXPECT_THAT(patient.Seen, UnorderedElementsAre("init cancelled", "click cancelled"));
    } else {
      EXPECT_THAT(patient.Seen, UnorderedElementsAre("init went on", "click went on"));
    }
  }
}

}  // namespace
}  // namespace cantivale::platform
