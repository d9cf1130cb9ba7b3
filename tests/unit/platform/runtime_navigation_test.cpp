/*
 * Drives FakeNavigationManager on a loop that runs only when a test polls it. Registered handlers
 * see a navigation before it takes effect and may prevent it; LocationChanged then reports only
 * those that went through. NavigateTo needs RunUntilIdle afterwards to take effect, while link
 * clicks and history moves are tasks that yield whether the navigation happened.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "platform/async/completion_source.hpp"
#include "platform/testing/fake_navigation_manager.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

using ::testing::ElementsAre;
using Entry = FakeNavigationManager::HistoryEntry;

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    navigation_.LocationChanged.Subscribe([this](const LocationChangedEventArgs& e) {
      changed_.push_back(e.Location + (e.IsNavigationIntercepted ? " link" : ""));
    });
  }

  void RunUntilIdle() {
    // An io_context that ran out of work stays stopped, and poll would then do nothing, so each
    // call restarts it first.
    loop_.restart();
    while (loop_.poll() > 0) {
    }
  }

  // Must be declared before navigation_, which takes its executor on construction and is destroyed
  // before it.
  boost::asio::io_context loop_;
  FakeNavigationManager navigation_{loop_.get_executor()};
  std::vector<std::string> changed_;
};

TEST_F(NavigationTest, HandlersSeeEveryNavigationWithItsLinkFlagAndMayPreventIt) {
  std::vector<std::string> seen;
  auto registration = navigation_.RegisterLocationChangingHandler([&](LocationChangingContext& c) -> Task<void> {
    seen.push_back(c.TargetLocation + (c.IsNavigationIntercepted ? " link" : ""));
    if (c.TargetLocation.ends_with("blocked")) c.PreventNavigation();
    co_return;
  });

  navigation_.NavigateTo("settings");
  navigation_.NavigateTo("/?view=1", true);
  navigation_.NavigateTo("blocked");
  RunUntilIdle();
  EXPECT_TRUE(RunTask(loop_, navigation_.LinkClickedAsync("game/solo")));
  EXPECT_FALSE(RunTask(loop_, navigation_.LinkClickedAsync("blocked")));
  EXPECT_TRUE(RunTask(loop_, navigation_.HistoryMovedAsync("http://localhost/settings")));

  // Handlers get absolute addresses even for relative targets, and they see the two blocked
  // attempts too: six calls for four completed navigations.
  EXPECT_THAT(seen, ElementsAre("http://localhost/settings", "http://localhost/?view=1", "http://localhost/blocked",
                                "http://localhost/game/solo link", "http://localhost/blocked link",
                                "http://localhost/settings"));
  // The blocked attempts leave no entry, and neither does the history move, although it does
  // change the address.
  EXPECT_THAT(navigation_.History(),
              ElementsAre(Entry{"http://localhost/settings", false}, Entry{"http://localhost/?view=1", true},
                          Entry{"http://localhost/game/solo", false}));
  EXPECT_THAT(changed_, ElementsAre("http://localhost/settings", "http://localhost/?view=1",
                                    "http://localhost/game/solo link", "http://localhost/settings"));
  EXPECT_EQ(navigation_.Uri(), "http://localhost/settings");
  EXPECT_EQ(navigation_.ToBaseRelativePath(navigation_.Uri()), "settings");
}

TEST_F(NavigationTest, PreventedBackStepKeepsTheAddressAndDisposedHandlersNoLongerRun) {
  auto registration = navigation_.RegisterLocationChangingHandler([](LocationChangingContext& c) -> Task<void> {
    c.PreventNavigation();
    co_return;
  });
  // A prevented move yields false, leaves the address at the start page and raises no
  // LocationChanged.
  EXPECT_FALSE(RunTask(loop_, navigation_.HistoryMovedAsync("http://localhost/game/solo")));
  EXPECT_EQ(navigation_.Uri(), "http://localhost/");
  EXPECT_TRUE(changed_.empty());

  registration.Dispose();
  EXPECT_TRUE(RunTask(loop_, navigation_.HistoryMovedAsync("http://localhost/game/solo")));
  EXPECT_EQ(navigation_.Uri(), "http://localhost/game/solo");
}

TEST_F(NavigationTest, HandlerDisposedByAnEarlierHandlerOfTheSameNavigationDoesNotRun) {
  std::vector<std::string> ran;
  // Declared empty first so that the first handler can capture it by reference; it is assigned
  // below, before any navigation runs.
  LocationChangingRegistration second;
  auto first = navigation_.RegisterLocationChangingHandler([&](LocationChangingContext&) -> Task<void> {
    ran.push_back("first");
    second.Dispose();  // as when the first handler's page disposes the second's
    co_return;
  });
  second = navigation_.RegisterLocationChangingHandler([&](LocationChangingContext&) -> Task<void> {
    ran.push_back("second");
    co_return;
  });
  // Passes only if handlers run in order of registration and a disposed one is left out even when
  // the navigation had already begun.
  EXPECT_TRUE(RunTask(loop_, navigation_.HistoryMovedAsync("http://localhost/settings")));
  EXPECT_THAT(ran, ElementsAre("first"));
}

TEST_F(NavigationTest, NewerNavigationCancelsTheOneWhoseHandlerStillRuns) {
  // Holds the first navigation's handler suspended; the second's returns at once, because its
  // target does not end in "first".
  TaskCompletionSource<void> slow;
  CancellationToken first_token;
  auto registration = navigation_.RegisterLocationChangingHandler([&](LocationChangingContext& c) -> Task<void> {
    if (c.TargetLocation.ends_with("first")) {
      // Kept outside the handler so that the test can query it while the handler is still
      // suspended.
      first_token = c.CancellationToken;
      co_await slow.WaitAsync();
    }
  });
  navigation_.NavigateTo("first");
  navigation_.NavigateTo("second");
  RunUntilIdle();
  EXPECT_TRUE(first_token.IsCancellationRequested());
  // Lets the overtaken handler finish late. Its navigation must not take effect then, so changed_
  // holds the second address alone.
  slow.SetResult();
  RunUntilIdle();
  EXPECT_THAT(changed_, ElementsAre("http://localhost/second"));
  EXPECT_EQ(navigation_.Uri(), "http://localhost/second");
}

}  // namespace
}  // namespace cantivale::platform
