// Interstitial ads of the simulated network: loading succeeds or fails after
// the configured delay, showing closes after the configured time, fails, or
// stays open; with a screen, a shown ad covers it until the user closes it.
// Notifications are posted to the callback executor. The service
// keeps every ad it created, so tests can see what the app asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>

#include "platform/ads/ad_screen.hpp"
#include "platform/ads/interstitial_service.hpp"
#include "platform/ads/simulated_ad_options.hpp"

namespace cantivale::platform {

class SimulatedInterstitialAd final : public IInterstitialAd,
                                      public std::enable_shared_from_this<SimulatedInterstitialAd> {
 public:
  SimulatedInterstitialAd(boost::asio::any_io_executor callbacks, std::shared_ptr<const SimulatedAdOptions> options,
                          std::string unit_id, std::shared_ptr<IAdScreen> screen = nullptr);

  bool IsLoaded() const override { return loaded_; }
  void Load() override;
  void Show() override;

  EventSource<>& Closed() override { return closed_; }
  EventSource<std::string>& FailedToShow() override { return failed_to_show_; }

  const std::string& UnitId() const { return unit_id_; }
  int ShowCalls() const { return show_calls_; }

 private:
  // Runs step on the callback executor after the delay, keeping the ad alive.
  template <class Step>
  void After(std::chrono::milliseconds delay, Step step);

  boost::asio::any_io_executor callbacks_;
  std::shared_ptr<const SimulatedAdOptions> options_;
  std::string unit_id_;
  std::shared_ptr<IAdScreen> screen_;
  bool loaded_ = false;
  int show_calls_ = 0;
  EventSource<> closed_;
  EventSource<std::string> failed_to_show_;
};

class SimulatedInterstitialService final : public IInterstitialService {
 public:
  SimulatedInterstitialService(boost::asio::any_io_executor callbacks,
                               std::shared_ptr<const SimulatedAdOptions> options,
                               std::shared_ptr<IAdScreen> screen = nullptr);

  std::shared_ptr<IInterstitialAd> Create(const std::string& unit_id) override;

  const std::vector<std::shared_ptr<SimulatedInterstitialAd>>& Created() const { return created_; }

 private:
  boost::asio::any_io_executor callbacks_;
  std::shared_ptr<const SimulatedAdOptions> options_;
  std::shared_ptr<IAdScreen> screen_;
  std::vector<std::shared_ptr<SimulatedInterstitialAd>> created_;
};

}  // namespace cantivale::platform
