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
// a handler may subscribe or unsubscribe during the call. Not thread-safe:
// subscribe, unsubscribe and raise on one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cantivale::platform {

template <class... Args>
class EventSource {
 public:
  using Handler = std::function<void(const Args&...)>;

  std::uint64_t Subscribe(Handler handler) {
    handlers_.emplace_back(++last_id_, std::move(handler));
    return last_id_;
  }

  // Unknown ids are ignored.
  void Unsubscribe(std::uint64_t id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }

  void Raise(const Args&... args) const {
    auto handlers = handlers_;
    for (const auto& entry : handlers) entry.second(args...);
  }

 private:
  std::vector<std::pair<std::uint64_t, Handler>> handlers_;
  std::uint64_t last_id_ = 0;
};

}  // namespace cantivale::platform
