/*
 * Counts open connections against a cap and makes room by closing those silent longest. A Lease
 * holds one slot and moves its connection on and off the silent list; MakeRoomAsync closes idle
 * ones or sleeps until a slot is given back, a connection falls silent or the oldest silence has
 * lasted long enough. Leases refer to the shared state weakly, so they may outlive the slots.
 * Nothing here locks, so calls must not run at the same time.
 */
#include "host/connection_slots.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/task.hpp"

namespace cantivale::host {

namespace {

// How long a wait for room lasts while no connection is silent; a slot given
// back or a connection falling silent ends it sooner.
constexpr std::chrono::hours kLongWait{1};

constexpr std::size_t kReservedDescriptors = 128;
constexpr std::size_t kDescriptorsPerConnection = 2;
// Even a process started with very few descriptors serves a page's files at once.
constexpr std::size_t kFewestConnections = 16;

}  // namespace

std::size_t ConnectionCapFor(std::size_t descriptor_limit) {
  // Guards the unsigned subtraction from wrapping. A limit of 1024 gives (1024 - 128) / 2 = 448
  // connections; 140 gives 6, raised to 16.
  const std::size_t spare = descriptor_limit > kReservedDescriptors ? descriptor_limit - kReservedDescriptors : 0;
  return std::max(spare / kDescriptorsPerConnection, kFewestConnections);
}

std::size_t ConnectionCapOfThisProcess() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return ConnectionCapFor(1024);
  return ConnectionCapFor(static_cast<std::size_t>(limit.rlim_cur));
}

bool ConnectionSlots::State::CloseLongestIdle() {
  while (!silent.empty()) {
    SilentConnection& longest = silent.front();
    // The list is in order of falling silent, so if the first has not waited long enough, none
    // has.
    if (clock->Now() - longest.since < idle_after) return false;
    SilentConnection closing = std::move(longest);
    silent.pop_front();
    closing.ticket->silent.reset();
    // A refusal leaves the connection counted but off the list until it reports silence again; the
    // next one is tried.
    if (!closing.close_if_silent()) continue;
    // The slot is given back here, so the lease's destructor must not give it back again.
    closing.ticket->counted = false;
    --taken;
    return true;
  }
  return false;
}

platform::Task<void> ConnectionSlots::State::WaitAsync() {
  std::chrono::milliseconds delay = kLongWait;
  if (!silent.empty()) {
    // Rounded up, as waking a fraction early would find the connection not yet idle and wait
    // again.
    delay = std::chrono::ceil<std::chrono::milliseconds>(silent.front().since + idle_after - clock->Now());
  }
  waiter = std::make_shared<platform::CancellationSource>();
  try {
    co_await clock->DelayAsync(delay, waiter->Token());
  } catch (const platform::OperationCanceledException&) {
  }
  waiter.reset();
}

void ConnectionSlots::State::Wake() {
  if (waiter) waiter->Cancel();
}

void ConnectionSlots::State::GiveBack(Ticket& ticket) {
  if (ticket.silent) silent.erase(*ticket.silent);
  if (!ticket.counted) return;
  // Lowered before the wake, so that the waiter finds the free slot when it checks again.
  --taken;
  Wake();
}

ConnectionSlots::State::State(std::shared_ptr<platform::IClock> clock_service, std::size_t slots,
                              std::chrono::milliseconds idle_time)
    : clock(std::move(clock_service)), capacity(slots), idle_after(idle_time) {}

ConnectionSlots::ConnectionSlots(std::shared_ptr<platform::IClock> clock, std::size_t capacity,
                                 std::chrono::milliseconds idle_after)
    : state_(std::make_shared<State>(std::move(clock), capacity, idle_after)) {}

ConnectionSlots::Lease::Lease(std::weak_ptr<State> state, std::unique_ptr<Ticket> ticket)
    : state_(std::move(state)), ticket_(std::move(ticket)) {}

ConnectionSlots::Lease::Lease(Lease&&) noexcept = default;

ConnectionSlots::Lease::~Lease() {
  if (!ticket_) return;
  if (auto state = state_.lock()) state->GiveBack(*ticket_);
}

void ConnectionSlots::Lease::Silent(CloseIfSilent close_if_silent) {
  auto state = state_.lock();
  if (!state || !ticket_->counted) return;
  // Drops any earlier entry: a connection is listed once, and going to the end with a fresh time
  // keeps the list in order.
  Busy();
  ticket_->silent = state->silent.insert(
      state->silent.end(), SilentConnection{ticket_.get(), std::move(close_if_silent), state->clock->Now()});
  // The waiter may be in its long wait, begun when the list was empty; it must work out a new
  // delay.
  state->Wake();
}

void ConnectionSlots::Lease::Busy() {
  if (!ticket_->silent) return;
  if (auto state = state_.lock()) state->silent.erase(*ticket_->silent);
  ticket_->silent.reset();
}

ConnectionSlots::Lease ConnectionSlots::Take() {
  // Counts without checking the cap; waiting for room first is the caller's part.
  ++state_->taken;
  return Lease(state_, std::make_unique<Ticket>());
}

platform::Task<void> ConnectionSlots::MakeRoomAsync() {
  // Held by the coroutine, so the state outlives a wait even if the slots are destroyed meanwhile.
  std::shared_ptr<State> state = state_;
  while (state->taken >= state->capacity && !state->released) {
    if (state->CloseLongestIdle()) continue;
    co_await state->WaitAsync();
  }
}

void ConnectionSlots::ReleaseWaiters() {
  // Set before the wake, or the waiter would find the slots still full and wait again.
  state_->released = true;
  state_->Wake();
}

}  // namespace cantivale::host
