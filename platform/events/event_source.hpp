// A notification that handlers subscribe to and unsubscribe from by id: the
// navigation manager, the window and the advertising services raise theirs
// through it.
//
//   EventSource<ConsentInfo> updated;
//   auto id = updated.Subscribe([](const ConsentInfo& info) { ... });
//   updated.Raise(info);
//   updated.Unsubscribe(id);
//
// Raise calls the handlers subscribed when it starts, in subscription order;
// a handler may subscribe or unsubscribe during the call. One thread, the UI
// thread, subscribes, unsubscribes and raises: an event that happens on
// another thread (a decoder, a plug-in) is posted to the UI thread first and
// raised there. Raising from another thread than the subscribers' is a logic
// error (std::logic_error), so a handler never runs beside the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace cantivale::platform {

template <class... Args>
class EventSource {
 public:
  using Handler = std::function<void(const Args&...)>;

  std::uint64_t Subscribe(Handler handler) {
    CheckThread();
    owner_ = std::this_thread::get_id();
    handlers_.emplace_back(++last_id_, std::move(handler));
    return last_id_;
  }

  // Unknown ids are ignored.
  void Unsubscribe(std::uint64_t id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }

  void Raise(const Args&... args) const {
    CheckThread();
    auto handlers = handlers_;
    for (const auto& entry : handlers) entry.second(args...);
  }

 private:
  // The thread of the first subscription owns the handlers.
  void CheckThread() const {
    const std::thread::id current = std::this_thread::get_id();
    if (owner_ == std::thread::id()) return;
    if (owner_ != current) {
      throw std::logic_error("An event was raised off the UI thread; post it to the UI thread first.");
    }
  }

  std::vector<std::pair<std::uint64_t, Handler>> handlers_;
  std::thread::id owner_;
  std::uint64_t last_id_ = 0;
};

}  // namespace cantivale::platform
