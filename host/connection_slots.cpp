#include "host/connection_slots.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::host {

namespace asio = boost::asio;

ConnectionSlots::State::State(const asio::any_io_executor& executor, std::size_t slots)
    : capacity(slots), freed(executor, asio::steady_timer::time_point::max()) {}

ConnectionSlots::ConnectionSlots(const asio::any_io_executor& executor, std::size_t capacity)
    : state_(std::make_shared<State>(executor, capacity)) {}

ConnectionSlots::Lease::~Lease() {
  if (auto state = state_.lock()) {
    --state->taken;
    state->freed.cancel();
  }
}

ConnectionSlots::Lease ConnectionSlots::Take() {
  ++state_->taken;
  return Lease(state_);
}

platform::Task<void> ConnectionSlots::WaitForAFreeSlotAsync() {
  std::shared_ptr<State> state = state_;
  while (state->taken >= state->capacity && !state->released) {
    co_await state->freed.async_wait(asio::as_tuple(asio::use_awaitable));
    state->freed.expires_at(asio::steady_timer::time_point::max());
  }
}

void ConnectionSlots::ReleaseWaiters() {
  state_->released = true;
  state_->freed.cancel();
}

}  // namespace cantivale::host
