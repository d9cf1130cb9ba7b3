// How the simulated advertising network behaves: whether the user's region
// asks for consent, whether forms and ads fail, and how long loading and
// showing take. Read at each call, so a test may change it between steps.
#pragma once

#include <chrono>

namespace cantivale::platform {

struct SimulatedConsentOptions {
  // The consent rules of the user's region require a consent choice.
  bool ConsentRequired = false;
  // Bringing the consent information up to date fails (the flow stops).
  bool InfoUpdateFails = false;
  // The consent and privacy-options forms end with an error.
  bool FormFails = false;
  // The rules require a way to reopen the consent choices (known after the update).
  bool PrivacyOptionsRequired = false;
};

enum class SimulatedShowOutcome { Close, Fail, StayOpen };

struct SimulatedInterstitialOptions {
  bool LoadFails = false;
  std::chrono::milliseconds LoadDelay{0};
  SimulatedShowOutcome ShowOutcome = SimulatedShowOutcome::Close;
  // How long the ad stays on screen before the user closes it.
  std::chrono::milliseconds CloseDelay{0};
};

struct SimulatedBannerOptions {
  bool LoadFails = false;
};

struct SimulatedAdOptions {
  SimulatedConsentOptions Consent;
  SimulatedInterstitialOptions Interstitial;
  SimulatedBannerOptions Banner;
};

}  // namespace cantivale::platform
