// A parameter that shows an object its owner changes in place, such as a
// running game or a player whose timeline grows. No comparison can tell that
// such an object changed behind the same address, so a LiveRef equals no
// other (unless both are empty): the child that holds one renders again
// whenever its parent renders. An object that is never changed once made
// goes in a plain std::shared_ptr<const T>, which compares by address.
//
//   struct ScoreboardParameters {
//     platform::LiveRef<core::GameSession> Game;
//     ...
//   };
//   b.Component<ScoreboardOverlay>({.Game = games_->Session()});
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace cantivale::platform {

template <class T>
class LiveRef {
 public:
  LiveRef() = default;
  template <class U>
  requires std::convertible_to<std::shared_ptr<U>, std::shared_ptr<const T>> LiveRef(std::shared_ptr<U> target)
      : target_(std::move(target)) {}

  const T& operator*() const { return *target_; }
  const T* operator->() const { return target_.get(); }
  explicit operator bool() const { return target_ != nullptr; }

  friend bool operator==(const LiveRef& a, const LiveRef& b) { return !a.target_ && !b.target_; }

 private:
  std::shared_ptr<const T> target_;
};

}  // namespace cantivale::platform
