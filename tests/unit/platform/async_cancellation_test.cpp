/*
 * Pins down how cancellation sources, their tokens, callback registrations and linked sources
 * behave together. Cancel sets a state that the source's tokens report and runs the registered
 * callbacks before it returns, so the tests need no event loop and check right after the call.
 * Cancellation travels from a parent to a linked child but not back. A registration is an owning
 * object: letting it go takes its callback off, which is why the tests keep registrations in named
 * variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/cancellation.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::platform {
namespace {

TEST(CancellationTest, DefaultTokenIsNeverCancelled) {
  CancellationToken token;
  EXPECT_FALSE(token.CanBeCanceled());
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
  bool ran = false;
  // Registering on a token without a source is allowed and does nothing, so code that takes an
  // optional token needs no special case.
  auto registration = token.Register([&] { ran = true; });
  EXPECT_FALSE(ran);
}

TEST(CancellationTest, CancelRunsCallbacksOnceInRegistrationOrderAndThrowsAfterwards) {
  CancellationSource source;
  std::vector<std::string> log;
  auto first = source.Token().Register([&] { log.push_back("first"); });
  auto second = source.Token().Register([&] { log.push_back("second"); });
  source.Cancel();
  // A second Cancel must not run the callbacks again; otherwise the log would hold four entries.
  source.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTest, RegisteringOnCancelledTokenRunsCallbackAtOnce) {
  CancellationSource source;
  source.Cancel();
  bool ran = false;
  // The callback runs inside Register, so whatever it uses must be ready before the call.
  auto registration = source.Token().Register([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(CancellationTest, DisposedRegistrationDoesNotRun) {
  CancellationSource source;
  bool ran = false;
  {
    // The closing brace destroys this registration, which unregisters as Dispose does below. Both
    // callbacks set the same flag, so either one running fails the test.
    auto registration = source.Token().Register([&] { ran = true; });
  }
  auto disposed = source.Token().Register([&] { ran = true; });
  disposed.Dispose();
  source.Cancel();
  EXPECT_FALSE(ran);
}

TEST(CancellationTest, CallbackMayUnregisterOneThatHasNotRunYet) {
  CancellationSource source;
  bool second_ran = false;
  // Declared ahead of first so that first's callback can capture it; the real registration is
  // assigned afterwards. Callbacks run in registration order, so second is disposed while Cancel
  // is still working through the list.
  CancellationRegistration second;
  auto first = source.Token().Register([&] { second.Dispose(); });
  second = source.Token().Register([&] { second_ran = true; });
  source.Cancel();
  EXPECT_FALSE(second_ran);
}

TEST(CancellationTest, CancellingParentCancelsLinkedChildAndItsCallbacks) {
  CancellationSource parent;
  auto child = CancellationSource::CreateLinked({parent.Token()});
  bool child_callback_ran = false;
  auto registration = child.Token().Register([&] { child_callback_ran = true; });
  parent.Cancel();
  EXPECT_TRUE(child.IsCancellationRequested());
  EXPECT_TRUE(child_callback_ran);
}

TEST(CancellationTest, CancellingChildLeavesParentAlone) {
  CancellationSource parent;
  auto child = CancellationSource::CreateLinked({parent.Token()});
  child.Cancel();
  EXPECT_FALSE(parent.IsCancellationRequested());
}

TEST(CancellationTest, LinkedSourceCancelsWhenAnyTokenDoes) {
  CancellationSource first;
  CancellationSource second;
  auto linked = CancellationSource::CreateLinked({first.Token(), second.Token()});
  // Cancelling the token listed last shows that one is enough, whatever its place in the list.
  second.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST(CancellationTest, LinkingToCancelledTokenGivesCancelledSource) {
  CancellationSource parent;
  parent.Cancel();
  // Linking also looks at the present state of the parents, not just at later Cancel calls.
  auto child = CancellationSource::CreateLinked(std::vector<CancellationToken>{parent.Token()});
  EXPECT_TRUE(child.IsCancellationRequested());
}

TEST(CancellationTest, DisposedChildIsNoLongerReachedByParent) {
  CancellationSource parent;
  auto child = CancellationSource::CreateLinked({parent.Token()});
  // Taken before Dispose, so the checks below show what a holder of an older token sees.
  auto child_token = child.Token();
  bool child_callback_ran = false;
  auto registration = child_token.Register([&] { child_callback_ran = true; });
  child.Dispose();
  parent.Cancel();
  EXPECT_FALSE(child_token.IsCancellationRequested());
  EXPECT_FALSE(child_callback_ran);
  // A source disposed without being cancelled can no longer cancel, and its tokens say so.
  EXPECT_FALSE(child_token.CanBeCanceled());
}

TEST(CancellationTest, DisposeKeepsCancelledStateAndMakesCancelANoOp) {
  CancellationSource cancelled;
  cancelled.Cancel();
  cancelled.Dispose();
  EXPECT_TRUE(cancelled.Token().IsCancellationRequested());
  // In contrast, a source cancelled before disposal goes on reporting both its cancellation and
  // that it can be cancelled.
  EXPECT_TRUE(cancelled.Token().CanBeCanceled());

  CancellationSource disposed;
  disposed.Dispose();
  disposed.Cancel();
  EXPECT_FALSE(disposed.Token().IsCancellationRequested());
}

TEST(CancellationTest, MovedSourceKeepsItsTokensAndLinks) {
  CancellationSource parent;
  auto child = CancellationSource::CreateLinked({parent.Token()});
  auto token = child.Token();
  // The token was taken from child before the move, so the move must keep the state behind it as
  // well as the link to the parent.
  CancellationSource moved = std::move(child);
  parent.Cancel();
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_TRUE(moved.IsCancellationRequested());
}

}  // namespace
}  // namespace cantivale::platform
