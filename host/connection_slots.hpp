// Counts the connections a server has open and makes room for a new one when
// all slots are taken. A connection whose peer has sent nothing since it
// connected or since its last reply is silent, and may be closed to make
// room, the one silent longest first: connections that never send a request
// then cannot shut out a page that does. A connection whose peer has sent a
// request, or any part of one, keeps its slot, also when the server has not
// read it yet; while every slot is so taken, making room waits. A slot is held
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

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/async/task_fwd.hpp"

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

  ConnectionSlots(const boost::asio::any_io_executor& executor, std::size_t capacity);

  Lease Take();
  // Completes at once while a slot is free; otherwise closes the connection
  // silent longest, or, when none is, waits until a slot is given back, a
  // connection falls silent, or ReleaseWaiters is called.
  platform::Task<void> MakeRoomAsync();
  // Ends every wait (the server is stopping).
  void ReleaseWaiters();

 private:
  struct SilentConnection {
    Ticket* ticket;
    CloseIfSilent close_if_silent;
  };
  // Silent longest first.
  using SilentList = std::list<SilentConnection>;

  struct Ticket {
    // False once the connection was closed to make room: its slot is free.
    bool counted = true;
    std::optional<SilentList::iterator> silent;
  };

  struct State {
    State(const boost::asio::any_io_executor& executor, std::size_t slots);
    // Whether one was closed; those found to have sent something meanwhile
    // leave the list.
    bool CloseLongestSilent();
    void GiveBack(Ticket& ticket);

    std::size_t capacity;
    std::size_t taken = 0;
    bool released = false;
    SilentList silent;
    // Never expires on its own; cancelled to wake the waiter when a slot is
    // given back or a connection falls silent.
    boost::asio::steady_timer wake_waiter;
  };

  std::shared_ptr<State> state_;
};

}  // namespace cantivale::host
