// The advertising network's consent service as the app sees it: it runs the
// consent flow (brings the consent information up to date, then shows the
// consent form when the rules require it), answers whether ads may be
// requested and whether a way to reopen the consent choices is required,
// shows the privacy-options form, and notifies new consent information and
// forms that finished without error.
//
//   consent.ConsentInfoUpdated().Subscribe([](const ConsentInfo& info) { ... });
//   consent.GatherConsent();
//
// Notifications are raised on the UI thread: a plug-in whose callbacks come
// on a thread of its own posts them there first.
#pragma once

#include "platform/events/event_source.hpp"

namespace cantivale::platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentInfo {
  ConsentStatus Status = ConsentStatus::Unknown;
  bool CanRequestAds = false;
};

class IConsentService {
 public:
  virtual ~IConsentService() = default;

  // Starts the consent flow; its steps report through the notifications.
  virtual void GatherConsent() = 0;
  virtual bool CanRequestAds() const = 0;
  virtual bool IsPrivacyOptionsRequired() const = 0;
  virtual void ShowPrivacyOptionsForm() = 0;

  virtual EventSource<ConsentInfo>& ConsentInfoUpdated() = 0;
  // A consent or privacy-options form was closed without error.
  virtual EventSource<>& ConsentFormDismissed() = 0;
};

}  // namespace cantivale::platform
