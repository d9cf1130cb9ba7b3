/*
 * Simulates full-screen ads with timers on the callback executor. Load sets the loaded flag after
 * its delay; Show uses that flag up and ends in Closed, in FailedToShow or, when set to stay open
 * without a screen, in neither. The delayed steps go through After, and the service gives its ads
 * the same executor, options and screen.
 */
#include "platform/ads/simulated_interstitial_service.hpp"

#include <utility>

#include <boost/asio/steady_timer.hpp>

namespace cantivale::platform {

SimulatedInterstitialAd::SimulatedInterstitialAd(boost::asio::any_io_executor callbacks,
                                                 std::shared_ptr<const SimulatedAdOptions> options,
                                                 std::string unit_id, std::shared_ptr<IAdScreen> screen)
    : callbacks_(std::move(callbacks)),
      options_(std::move(options)),
      unit_id_(std::move(unit_id)),
      screen_(std::move(screen)) {}

template <class Step>
void SimulatedInterstitialAd::After(std::chrono::milliseconds delay, Step step) {
  auto timer = std::make_shared<boost::asio::steady_timer>(callbacks_, delay);
  // The handler holds the timer because destroying a timer cancels its wait. shared_from_this
  // needs an ad owned by a shared_ptr, as Create makes it.
  timer->async_wait([timer, self = shared_from_this(), step = std::move(step)](auto) { step(*self); });
}

void SimulatedInterstitialAd::Load() {
  const auto& options = options_->Interstitial;
  // Read at the call, so a later change of the option does not alter a load under way.
  const bool fails = options.LoadFails;
  After(options.LoadDelay, [fails](SimulatedInterstitialAd& ad) { ad.loaded_ = !fails; });
}

void SimulatedInterstitialAd::Show() {
  ++show_calls_;
  const auto& options = options_->Interstitial;
  // A loaded ad shows once: a second Show without a new Load finds false here and reports that the
  // ad is not ready.
  const bool was_loaded = std::exchange(loaded_, false);
  if (!was_loaded || options.ShowOutcome == SimulatedShowOutcome::Fail) {
    std::string reason = was_loaded ? "The ad could not be presented." : "The ad is not ready.";
    After(std::chrono::milliseconds(0), [reason](SimulatedInterstitialAd& ad) { ad.failed_to_show_.Raise(reason); });
    return;
  }
  if (screen_) {
    // The weak pointer keeps the screen's callback from prolonging the ad's life, and After raises
    // Closed from the executor instead of inside the screen's call. CloseDelay and StayOpen play
    // no part on this path.
    screen_->ShowInterstitial(unit_id_, [ad = weak_from_this()] {
      if (auto self = ad.lock())
        self->After(std::chrono::milliseconds(0), [](auto& shown) { shown.closed_.Raise(); });
    });
    return;
  }
  if (options.ShowOutcome == SimulatedShowOutcome::Close) {
    After(options.CloseDelay, [](SimulatedInterstitialAd& ad) { ad.closed_.Raise(); });
  }
}

SimulatedInterstitialService::SimulatedInterstitialService(boost::asio::any_io_executor callbacks,
                                                           std::shared_ptr<const SimulatedAdOptions> options,
                                                           std::shared_ptr<IAdScreen> screen)
    : callbacks_(std::move(callbacks)), options_(std::move(options)), screen_(std::move(screen)) {}

std::shared_ptr<IInterstitialAd> SimulatedInterstitialService::Create(const std::string& unit_id) {
  auto ad = std::make_shared<SimulatedInterstitialAd>(callbacks_, options_, unit_id, screen_);
  created_.push_back(ad);
  return ad;
}

}  // namespace cantivale::platform
