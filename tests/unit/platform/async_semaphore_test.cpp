/*
 * Checks AsyncSemaphore, which has a single permit and lets waiting coroutines in by order of
 * arrival. StartWaiter runs the loop after spawning, so on return its coroutine has the permit, is
 * queued or has logged its cancellation. The waiters do not release the permit; the test calls
 * Release itself and then runs the loop so that the next one can log. Cancelling takes a waiter
 * out of the queue, but not once the permit has been handed to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "platform/async/async_semaphore.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

class AsyncSemaphoreTest : public ::testing::Test {
 protected:
  // Starts a coroutine that takes the permit, logs "<name> in", and keeps the
  // permit until the test releases it; a cancelled wait logs "<name> cancelled".
  void StartWaiter(const std::string& name, CancellationToken token = {}) {
    // The lambda captures nothing because it is destroyed when StartWaiter returns, while its
    // coroutine may still be suspended. The name and token are copied into the frame, and the
    // references point to fixture members.
    auto waiter = [](AsyncSemaphore& semaphore, std::vector<std::string>& log, std::string who,
                     CancellationToken cancel) -> Task<void> {
      try {
        co_await semaphore.WaitAsync(cancel);
      } catch (const OperationCanceledException&) {
        log.push_back(who + " cancelled");
        co_return;
      }
      log.push_back(who + " in");
    };
    Spawn(loop_.get_executor(), waiter(semaphore_, log_, name, std::move(token)));
    RunPending(loop_);
  }

  boost::asio::io_context loop_;
  AsyncSemaphore semaphore_;
  std::vector<std::string> log_;
};

TEST_F(AsyncSemaphoreTest, WaitersGetThePermitOneAtATimeInArrivalOrder) {
  StartWaiter("first");
  StartWaiter("second");
  StartWaiter("third");
  EXPECT_EQ(log_, (std::vector<std::string>{"first in"}));

  semaphore_.Release();
  RunPending(loop_);
  EXPECT_EQ(log_, (std::vector<std::string>{"first in", "second in"}));

  semaphore_.Release();
  RunPending(loop_);
  // Nobody is waiting any more, so this release makes the permit free instead of passing it on.
  semaphore_.Release();
  EXPECT_EQ(log_, (std::vector<std::string>{"first in", "second in", "third in"}));
  EXPECT_TRUE(semaphore_.IsAvailable());
}

TEST_F(AsyncSemaphoreTest, CancelledWaiterLeavesTheQueueAndThePermitGoesToTheNext) {
  CancellationSource second_cancel;
  StartWaiter("first");
  StartWaiter("second", second_cancel.Token());
  StartWaiter("third");

  second_cancel.Cancel();
  // Lets the second waiter resume and log its cancellation; the first still holds the permit, so
  // the third stays queued.
  RunPending(loop_);
  EXPECT_EQ(log_, (std::vector<std::string>{"first in", "second cancelled"}));

  semaphore_.Release();
  RunPending(loop_);
  EXPECT_EQ(log_, (std::vector<std::string>{"first in", "second cancelled", "third in"}));
  EXPECT_FALSE(semaphore_.IsAvailable());
}

TEST_F(AsyncSemaphoreTest, CancellationAfterTheGrantKeepsThePermitWithTheWaiter) {
  CancellationSource second_cancel;
  StartWaiter("first");
  StartWaiter("second", second_cancel.Token());
  semaphore_.Release();
  // The loop has not run since Release, so the second waiter owns the permit but has not resumed.
  // The grant must win here: a waiter that threw now would leave the permit taken with no one to
  // release it.
  second_cancel.Cancel();
  RunPending(loop_);
  EXPECT_EQ(log_, (std::vector<std::string>{"first in", "second in"}));
  EXPECT_FALSE(semaphore_.IsAvailable());
}

TEST_F(AsyncSemaphoreTest, AlreadyCancelledTokenDoesNotTakeAFreePermit) {
  CancellationSource cancelled;
  cancelled.Cancel();
  // The permit is free, but the token is considered first, so the wait fails and the permit stays
  // available.
  StartWaiter("first", cancelled.Token());
  EXPECT_EQ(log_, (std::vector<std::string>{"first cancelled"}));
  EXPECT_TRUE(semaphore_.IsAvailable());
}

TEST_F(AsyncSemaphoreTest, ReleasingAFreePermitIsALogicError) {
  // No one has taken the permit yet, so there is nothing to give back; an unmatched Release is
  // reported instead of adding a second permit.
  EXPECT_THROW(semaphore_.Release(), std::logic_error);
}

}  // namespace
}  // namespace cantivale::platform
