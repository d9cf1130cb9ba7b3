// The message screen: a card could not be resolved (the server's reason, or
// a time-out). Offers the next card and a retry of the same code.
//
//   b.Component<MessageScreen>({.Message = failure_message_.value_or(std::string(DefaultFailureText)),
//                               .OnScanNext = Callback(&CardPlayerPage::NextCardAsync),
//                               .OnRetry = Callback(&CardPlayerPage::RetryResolveAsync)});
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::ui {

struct MessageScreenParameters {
  static constexpr std::string_view DefaultMessage = "Something went wrong with this card.";

  std::string Message{DefaultMessage};
  platform::EventCallback<> OnScanNext = {};
  platform::EventCallback<> OnRetry = {};

  bool operator==(const MessageScreenParameters&) const = default;
};

class MessageScreen : public platform::ComponentOf<MessageScreenParameters> {
 public:
  using MessageScreenParameters::DefaultMessage;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
