// Counts the connections a server has open and makes room for a new one when
// all slots are taken. A connection whose peer has sent nothing since it
// connected or since its last reply is silent; once silent for a moment
// (idle_after: an honest client's request may still be on its way) it may be
// closed to make room, the one silent longest first: connections that never
// send a request then cannot shut out a page that does. A connection whose
// peer has sent a request, or any part of one, keeps its slot, also when the
// server has not read it yet; while every slot is so taken, making room
// waits. Time goes through the clock service. A slot is held
// by a Lease, which gives it back when it goes away, also when the
// connection's coroutine is destroyed after the server (at shutdown): the
// lease then finds nothing left to give back to.
//
//   co_await slots.MakeRoomAsync();            // in the accept loop
//   auto lease = slots.Take();                 // held by the connection
//   lease.Silent([&socket] { ... });           // before waiting for a request
//   ... wait until the peer sends ...
//   lease.Busy();                              // once the wait has ended
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::host {

// The most HTTP connections a server with this many descriptors may hold: a
// connection sending a file holds two (socket and file), and a reserve stays
// for the app's own files, its backend connections and the page's sockets.
std::size_t ConnectionCapFor(std::size_t descriptor_limit);
// ConnectionCapFor the process's own descriptor limit (RLIMIT_NOFILE).
std::size_t ConnectionCapOfThisProcess();

class ConnectionSlots {
  struct State;
  struct Ticket;

 public:
  // Closes the connection unless its peer has sent something after all;
  // says whether it closed it. Closing must end the connection's wait.
  using CloseIfSilent = std::function<bool()>;

  class Lease {
   public:
    Lease(std::weak_ptr<State> state, std::unique_ptr<Ticket> ticket);
    Lease(Lease&&) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();

    // The connection waits for its peer to send: a newer connection that
    // finds no free slot may close it with close_if_silent.
    void Silent(CloseIfSilent close_if_silent);
    // The peer has sent something (or the wait ended otherwise): the slot is kept.
    void Busy();

   private:
    std::weak_ptr<State> state_;
    std::unique_ptr<Ticket> ticket_;
  };

  ConnectionSlots(std::shared_ptr<platform::IClock> clock, std::size_t capacity,
                  std::chrono::milliseconds idle_after);

  Lease Take();
  // Completes at once while a slot is free; otherwise closes the connection
  // silent longest once it has been silent for idle_after, or waits until
  // then, until a slot is given back or a connection falls silent, or until
  // ReleaseWaiters is called.
  platform::Task<void> MakeRoomAsync();
  // Ends every wait (the server is stopping).
  void ReleaseWaiters();

 private:
  struct SilentConnection {
    Ticket* ticket;
    CloseIfSilent close_if_silent;
    std::chrono::steady_clock::time_point since;
  };
  // Silent longest first.
  using SilentList = std::list<SilentConnection>;

  struct Ticket {
    // False once the connection was closed to make room: its slot is free.
    bool counted = true;
    std::optional<SilentList::iterator> silent;
  };

  struct State {
    State(std::shared_ptr<platform::IClock> clock_service, std::size_t slots, std::chrono::milliseconds idle_time);
    // Whether one was closed; those found to have sent something meanwhile
    // leave the list.
    bool CloseLongestIdle();
    // Until something changes, or the connection silent longest turns idle.
    platform::Task<void> WaitAsync();
    void Wake();
    void GiveBack(Ticket& ticket);

    std::shared_ptr<platform::IClock> clock;
    std::size_t capacity;
    std::chrono::milliseconds idle_after;
    std::size_t taken = 0;
    bool released = false;
    SilentList silent;
    // The running wait's, cancelled to wake it; shared, so that a wait
    // destroyed at shutdown leaves nothing dangling.
    std::shared_ptr<platform::CancellationSource> waiter;
  };

  std::shared_ptr<State> state_;
};

}  // namespace cantivale::host
