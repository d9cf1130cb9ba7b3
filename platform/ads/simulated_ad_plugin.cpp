/*
 * Gives the services and each new banner the same executor and options object, so a change through
 * Options() reaches them all.
 */
#include "platform/ads/simulated_ad_plugin.hpp"

#include <utility>

#include "platform/ads/simulated_banner_view.hpp"

namespace cantivale::platform {

// callbacks_ and options_ are declared before the services, so both are ready when these are
// built.
SimulatedAdPlugin::SimulatedAdPlugin(boost::asio::any_io_executor callbacks, std::shared_ptr<IAdScreen> screen)
    : callbacks_(std::move(callbacks)),
      consent_(callbacks_, options_),
      interstitials_(callbacks_, options_, std::move(screen)) {}

std::unique_ptr<IBannerView> SimulatedAdPlugin::CreateBannerView(const std::string& unit_id) {
  return std::make_unique<SimulatedBannerView>(callbacks_, options_, unit_id);
}

}  // namespace cantivale::platform
