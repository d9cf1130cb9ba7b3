// The advertising network's full-screen ads as the app sees them: the
// service creates an ad for a unit id; the ad loads, reports whether it is
// loaded, shows, and notifies when it was closed or could not be shown.
//
//   auto ad = interstitials.Create(unit_id);
//   ad->Load();
//   ... later, once ad->IsLoaded():
//   ad->Closed().Subscribe([] { ... });
//   ad->Show();
//
// Notifications arrive on the plug-in's own callback executor.
#pragma once

#include <memory>
#include <string>

#include "platform/events/event_source.hpp"

namespace cantivale::platform {

class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;

  virtual bool IsLoaded() const = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;

  virtual EventSource<>& Closed() = 0;
  // Carries the network's reason text.
  virtual EventSource<std::string>& FailedToShow() = 0;
};

class IInterstitialService {
 public:
  virtual ~IInterstitialService() = default;

  virtual std::shared_ptr<IInterstitialAd> Create(const std::string& unit_id) = 0;
};

}  // namespace cantivale::platform
