#include "host/connection_slots.hpp"

#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::host {

namespace asio = boost::asio;

ConnectionSlots::State::State(const asio::any_io_executor& executor, std::size_t slots)
    : capacity(slots), freed(executor, asio::steady_timer::time_point::max()) {}

void ConnectionSlots::State::CloseOldestIdle() {
  IdleConnection oldest = std::move(idle.front());
  idle.pop_front();
  oldest.ticket->idle.reset();
  oldest.ticket->counted = false;
  --taken;
  oldest.close();
}

void ConnectionSlots::State::GiveBack(Ticket& ticket) {
  if (ticket.idle) idle.erase(*ticket.idle);
  if (!ticket.counted) return;
  --taken;
  freed.cancel();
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

void ConnectionSlots::Lease::Idle(std::function<void()> close) {
  auto state = state_.lock();
  if (!state || !ticket_->counted) return;
  Busy();
  ticket_->idle = state->idle.insert(state->idle.end(), IdleConnection{ticket_.get(), std::move(close)});
}

void ConnectionSlots::Lease::Busy() {
  if (!ticket_->idle) return;
  if (auto state = state_.lock()) state->idle.erase(*ticket_->idle);
  ticket_->idle.reset();
}

ConnectionSlots::Lease ConnectionSlots::Take() {
  ++state_->taken;
  return Lease(state_, std::make_unique<Ticket>());
}

platform::Task<void> ConnectionSlots::MakeRoomAsync() {
  std::shared_ptr<State> state = state_;
  while (state->taken >= state->capacity && !state->released) {
    if (!state->idle.empty()) {
      state->CloseOldestIdle();
      continue;
    }
    co_await state->freed.async_wait(asio::as_tuple(asio::use_awaitable));
    state->freed.expires_at(asio::steady_timer::time_point::max());
  }
}

void ConnectionSlots::ReleaseWaiters() {
  state_->released = true;
  state_->freed.cancel();
}

}  // namespace cantivale::host
