#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "platform/events/event_source.hpp"

namespace cantivale::platform {
namespace {

// Events from another thread must be posted to the UI thread before they are raised.
TEST(EventSource, RaisingFromAnotherThreadThanItsSubscribersIsRefused) {
  EventSource<int> detected;
  int seen = 0;
  detected.Subscribe([&seen](const int& codes) { seen += codes; });

  bool refused = false;
  std::thread decoder([&] {
    try {
      detected.Raise(1);
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  decoder.join();
  EXPECT_TRUE(refused);
  EXPECT_EQ(seen, 0);

  detected.Raise(2);
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace cantivale::platform
