// The kit's snackbar service: pages add short messages with a severity, and
// the snackbar host on the page shows them and hides each after
// VisibleDuration (or when the user closes it). One service per web view
// scope; the host subscribes to its changes.
//
//   snackbar.Add("Could not open the song", kit::Severity::Warning);
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/kit_options.hpp"

namespace cantivale::platform::kit {

struct SnackbarMessage {
  std::uint64_t Id = 0;
  std::string Text;
  kit::Severity Severity = kit::Severity::Normal;
};

class SnackbarService {
 public:
  // How long the host shows each message.
  std::chrono::milliseconds VisibleDuration{4000};
  // Older messages give way when more than this many are shown.
  static constexpr std::size_t MaxDisplayed = 5;

  void Add(std::string text, kit::Severity severity = kit::Severity::Normal);
  // Removes the message; an unknown id does nothing.
  void Remove(std::uint64_t id);
  // The shown messages, oldest first.
  const std::vector<SnackbarMessage>& Messages() const { return messages_; }

  // The listener runs after every change; the returned id unsubscribes it.
  std::uint64_t Subscribe(std::function<void()> listener);
  void Unsubscribe(std::uint64_t subscription);

 private:
  void Notify() const;

  std::vector<SnackbarMessage> messages_;
  std::uint64_t next_id_ = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> listeners_;
  std::uint64_t next_subscription_ = 1;
};

}  // namespace cantivale::platform::kit
