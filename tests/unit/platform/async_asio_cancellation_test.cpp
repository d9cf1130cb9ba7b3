/*
 * Checks that a cancelled token ends asio work that is still pending: timers, delays and socket
 * reads. RunCancelledSoon starts a coroutine that cancels the fixture's source after 10 ms, then
 * runs the task under test on the same loop and thread. Left alone, those operations would last 30
 * s or wait for data that is not sent, so finishing within 5 s shows that the cancel ended them.
 * Other tests cover a token cancelled beforehand, normal completion and errors that are not
 * cancellations.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <utility>

#include <boost/asio/deferred.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/write.hpp>

#include "platform/async/asio_cancellation.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/time/system_clock.hpp"

namespace cantivale::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Cancels the source after a short pause, from a coroutine on the same loop.
Task<void> CancelSoonAsync(CancellationSource& source) {
  co_await SystemClock().DelayAsync(10ms);
  source.Cancel();
}

class AsioCancellationTest : public ::testing::Test {
 protected:
  // Runs task while another coroutine cancels source shortly after it starts;
  // returns how long the task took.
  template <class T>
  Clock::duration RunCancelledSoon(Task<T> task) {
    // The 10 ms delay needs a running loop to complete, so the cancel arrives while RunTask below
    // is driving the task.
    Spawn(loop_.get_executor(), CancelSoonAsync(source_));
    auto start = Clock::now();
    EXPECT_THROW(RunTask(loop_, std::move(task)), OperationCanceledException);
    return Clock::now() - start;
  }

  // Two ends of a loopback TCP connection.
  std::pair<boost::asio::ip::tcp::socket, boost::asio::ip::tcp::socket> ConnectedSockets() {
    // Port 0 lets the system choose a free port; the client learns it from local_endpoint().
    boost::asio::ip::tcp::acceptor acceptor(loop_, {boost::asio::ip::address_v4::loopback(), 0});
    boost::asio::ip::tcp::socket client(loop_);
    // One thread can do both ends: the listening socket's backlog completes the connection before
    // accept() is called.
    client.connect(acceptor.local_endpoint());
    return {std::move(client), acceptor.accept()};
  }

  boost::asio::io_context loop_;
  CancellationSource source_;
  SystemClock clock_;
};

TEST_F(AsioCancellationTest, CancelledTokenEndsPendingTimerAtOnce) {
  boost::asio::steady_timer timer(loop_, 30s);
  auto elapsed = RunCancelledSoon(AwaitWithToken(source_.Token(), timer.async_wait(boost::asio::deferred)));
  EXPECT_LT(elapsed, 5s);
}

TEST_F(AsioCancellationTest, CancelledDelayThrowsOperationCanceledAtOnce) {
  auto elapsed = RunCancelledSoon(clock_.DelayAsync(30s, source_.Token()));
  EXPECT_LT(elapsed, 5s);
}

TEST_F(AsioCancellationTest, AlreadyCancelledTokenThrowsWithoutStartingTheOperation) {
  source_.Cancel();
  // A 0 ms delay would soon succeed by itself, so the exception has to come from the state of the
  // token.
  EXPECT_THROW(RunTask(loop_, clock_.DelayAsync(0ms, source_.Token())), OperationCanceledException);
}

TEST_F(AsioCancellationTest, DelayWithoutCancellationCompletesAfterItsTime) {
  auto start = Clock::now();
  RunTask(loop_, clock_.DelayAsync(20ms, source_.Token()));
  // Only the lower bound is checked, since a busy machine may wake the timer late.
  EXPECT_GE(Clock::now() - start, 20ms);
}

TEST_F(AsioCancellationTest, CancelledTokenEndsPendingSocketRead) {
  // The client must stay open and silent: data or a close would end the read before the cancel
  // does.
  auto [client, server] = ConnectedSockets();
  std::array<char, 16> buffer{};
  auto elapsed = RunCancelledSoon(
      AwaitWithToken(source_.Token(), server.async_read_some(boost::asio::buffer(buffer), boost::asio::deferred)));
  EXPECT_LT(elapsed, 5s);
}

TEST_F(AsioCancellationTest, SocketReadGivesTheByteCountWhenNotCancelled) {
  auto [client, server] = ConnectedSockets();
  // The length 3 leaves out the literal's terminating null, which would make the count 4.
  boost::asio::write(client, boost::asio::buffer("abc", 3));
  std::array<char, 16> buffer{};
  auto count = RunTask(loop_, AwaitWithToken(source_.Token(), server.async_read_some(boost::asio::buffer(buffer),
                                                                                     boost::asio::deferred)));
  EXPECT_EQ(count, 3u);
}

TEST_F(AsioCancellationTest, OtherErrorsPassThroughAsSystemErrors) {
  auto [client, server] = ConnectedSockets();
  // Closing the peer ends the read with an end-of-file error while the token is untouched, so it
  // must not be turned into a cancellation.
  client.close();
  std::array<char, 16> buffer{};
  EXPECT_THROW(RunTask(loop_, AwaitWithToken(source_.Token(), server.async_read_some(boost::asio::buffer(buffer),
                                                                                     boost::asio::deferred))),
               boost::system::system_error);
}

TEST_F(AsioCancellationTest, AbortFunctionEndsOperationsWithoutPerOperationCancellation) {
  boost::asio::steady_timer timer(loop_, 30s);
  bool aborted = false;
  // The third argument is called on cancellation and has to end the operation itself. Cancelling
  // the timer completes the wait with an asio error, yet RunCancelledSoon still expects
  // OperationCanceledException. The captured locals stay valid because the task finishes within
  // this statement.
  auto elapsed = RunCancelledSoon(AwaitWithToken(source_.Token(), timer.async_wait(boost::asio::deferred), [&] {
    aborted = true;
    timer.cancel();
  }));
  EXPECT_TRUE(aborted);
  EXPECT_LT(elapsed, 5s);
}

}  // namespace
}  // namespace cantivale::platform
