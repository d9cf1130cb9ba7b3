/*
 * Keeps the messages in order of arrival and calls the listeners after each change. Ids come from
 * a counter and are not reused, so a late Remove cannot hit a newer message.
 */
#include "platform/kit/snackbar_service.hpp"

#include <algorithm>

namespace cantivale::platform::kit {

void SnackbarService::Add(std::string text, kit::Severity severity) {
  messages_.push_back(SnackbarMessage{next_id_++, std::move(text), severity});
  // One call adds one message, so dropping one restores the limit: a sixth message pushes out the
  // first.
  if (messages_.size() > MaxDisplayed) messages_.erase(messages_.begin());
  Notify();
}

void SnackbarService::Remove(std::uint64_t id) {
  auto removed = std::remove_if(messages_.begin(), messages_.end(),
                                [id](const SnackbarMessage& message) { return message.Id == id; });
  // No match means no change, so the listeners are not called.
  if (removed == messages_.end()) return;
  messages_.erase(removed, messages_.end());
  Notify();
}

std::uint64_t SnackbarService::Subscribe(std::function<void()> listener) {
  listeners_.emplace_back(next_subscription_, std::move(listener));
  return next_subscription_++;
}

void SnackbarService::Unsubscribe(std::uint64_t subscription) {
  std::erase_if(listeners_, [subscription](const auto& entry) { return entry.first == subscription; });
}

// Works on a copy, so a listener may unsubscribe while it runs.
void SnackbarService::Notify() const {
  const auto listeners = listeners_;
  for (const auto& entry : listeners) entry.second();
}

}  // namespace cantivale::platform::kit
