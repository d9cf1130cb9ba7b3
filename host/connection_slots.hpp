// Counts the connections a server has open and makes room for a new one when
// all slots are taken. A connection that waits for a request is idle and may
// be closed to make room, the one idle longest first: connections that never
// send a request then cannot shut out a page that does. A connection with a
// request under way keeps its slot; while every slot is so taken, making room
// waits. A slot is held by a Lease, which gives it back when it goes away,
// also when the connection's coroutine is destroyed after the server (at
// shutdown): the lease then finds nothing left to give back to.
//
//   co_await slots.MakeRoomAsync();            // in the accept loop
//   auto lease = slots.Take();                 // held by the connection
//   lease.Idle([&stream] { stream.close(); }); // before reading a request
//   ... read ...
//   lease.Busy();                              // once the read has ended
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/async/task_fwd.hpp"

namespace cantivale::host {

class ConnectionSlots {
  struct State;
  struct Ticket;

 public:
  class Lease {
   public:
    Lease(std::weak_ptr<State> state, std::unique_ptr<Ticket> ticket);
    Lease(Lease&&) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();

    // The connection waits for a request: a newer connection that finds no
    // free slot may close it with close, which must end the wait.
    void Idle(std::function<void()> close);
    // A request has arrived (or the wait ended otherwise): the slot is kept.
    void Busy();

   private:
    std::weak_ptr<State> state_;
    std::unique_ptr<Ticket> ticket_;
  };

  ConnectionSlots(const boost::asio::any_io_executor& executor, std::size_t capacity);

  Lease Take();
  // Completes at once while a slot is free; otherwise closes the connection
  // idle longest, or, when none is idle, waits until a slot is given back or
  // ReleaseWaiters is called.
  platform::Task<void> MakeRoomAsync();
  // Ends every wait (the server is stopping).
  void ReleaseWaiters();

 private:
  struct IdleConnection {
    Ticket* ticket;
    std::function<void()> close;
  };
  // Oldest first.
  using IdleList = std::list<IdleConnection>;

  struct Ticket {
    // False once the connection was closed to make room: its slot is free.
    bool counted = true;
    std::optional<IdleList::iterator> idle;
  };

  struct State {
    State(const boost::asio::any_io_executor& executor, std::size_t slots);
    void CloseOldestIdle();
    void GiveBack(Ticket& ticket);

    std::size_t capacity;
    std::size_t taken = 0;
    bool released = false;
    IdleList idle;
    // Never expires on its own; cancelled to wake the waiter.
    boost::asio::steady_timer freed;
  };

  std::shared_ptr<State> state_;
};

}  // namespace cantivale::host
