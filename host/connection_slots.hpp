// Counts the connections a server has open and lets its accept loop wait
// while all slots are taken. A slot is held by a Lease, which gives it back
// when it goes away, also when the connection's coroutine is destroyed after
// the server (at shutdown): the lease then finds nothing left to give back to.
//
//   ConnectionSlots slots(executor, 64);
//   co_await slots.WaitForAFreeSlotAsync();   // in the accept loop
//   auto lease = slots.Take();                 // held by the connection
#pragma once

#include <cstddef>
#include <memory>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/async/task_fwd.hpp"

namespace cantivale::host {

class ConnectionSlots {
  struct State;

 public:
  class Lease {
   public:
    explicit Lease(std::weak_ptr<State> state) : state_(std::move(state)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();

   private:
    std::weak_ptr<State> state_;
  };

  ConnectionSlots(const boost::asio::any_io_executor& executor, std::size_t capacity);

  Lease Take();
  // Completes at once while a slot is free; otherwise once one is given back
  // or Release is called.
  platform::Task<void> WaitForAFreeSlotAsync();
  // Ends every wait (the server is stopping).
  void ReleaseWaiters();

 private:
  struct State {
    State(const boost::asio::any_io_executor& executor, std::size_t slots);
    std::size_t capacity;
    std::size_t taken = 0;
    bool released = false;
    // Never expires on its own; cancelled to wake the waiter.
    boost::asio::steady_timer freed;
  };

  std::shared_ptr<State> state_;
};

}  // namespace cantivale::host
