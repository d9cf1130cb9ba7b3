#include "host/connection_slots.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::host {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kReservedDescriptors = 128;
constexpr std::size_t kDescriptorsPerConnection = 2;
// Even a process started with very few descriptors serves a page's files at once.
constexpr std::size_t kFewestConnections = 16;

}  // namespace

std::size_t ConnectionCapFor(std::size_t descriptor_limit) {
  const std::size_t spare = descriptor_limit > kReservedDescriptors ? descriptor_limit - kReservedDescriptors : 0;
  return std::max(spare / kDescriptorsPerConnection, kFewestConnections);
}

std::size_t ConnectionCapOfThisProcess() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return ConnectionCapFor(1024);
  return ConnectionCapFor(static_cast<std::size_t>(limit.rlim_cur));
}

ConnectionSlots::State::State(const asio::any_io_executor& executor, std::size_t slots)
    : capacity(slots), wake_waiter(executor, asio::steady_timer::time_point::max()) {}

bool ConnectionSlots::State::CloseLongestSilent() {
  while (!silent.empty()) {
    SilentConnection longest = std::move(silent.front());
    silent.pop_front();
    longest.ticket->silent.reset();
    if (!longest.close_if_silent()) continue;
    longest.ticket->counted = false;
    --taken;
    return true;
  }
  return false;
}

void ConnectionSlots::State::GiveBack(Ticket& ticket) {
  if (ticket.silent) silent.erase(*ticket.silent);
  if (!ticket.counted) return;
  --taken;
  wake_waiter.cancel();
}

ConnectionSlots::ConnectionSlots(const asio::any_io_executor& executor, std::size_t capacity)
    : state_(std::make_shared<State>(executor, capacity)) {}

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
  Busy();
  ticket_->silent =
      state->silent.insert(state->silent.end(), SilentConnection{ticket_.get(), std::move(close_if_silent)});
  state->wake_waiter.cancel();
}

void ConnectionSlots::Lease::Busy() {
  if (!ticket_->silent) return;
  if (auto state = state_.lock()) state->silent.erase(*ticket_->silent);
  ticket_->silent.reset();
}

ConnectionSlots::Lease ConnectionSlots::Take() {
  ++state_->taken;
  return Lease(state_, std::make_unique<Ticket>());
}

platform::Task<void> ConnectionSlots::MakeRoomAsync() {
  std::shared_ptr<State> state = state_;
  while (state->taken >= state->capacity && !state->released) {
    if (state->CloseLongestSilent()) continue;
    co_await state->wake_waiter.async_wait(asio::as_tuple(asio::use_awaitable));
    state->wake_waiter.expires_at(asio::steady_timer::time_point::max());
  }
}

void ConnectionSlots::ReleaseWaiters() {
  state_->released = true;
  state_->wake_waiter.cancel();
}

}  // namespace cantivale::host
