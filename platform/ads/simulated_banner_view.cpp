/*
 * Simulates loading a banner by posting the outcome to the callback executor; IsLoaded changes
 * only when that handler runs.
 */
#include "platform/ads/simulated_banner_view.hpp"

#include <utility>

#include <boost/asio/post.hpp>

namespace cantivale::platform {

SimulatedBannerView::SimulatedBannerView(boost::asio::any_io_executor callbacks,
                                         std::shared_ptr<const SimulatedAdOptions> options, std::string unit_id)
    : callbacks_(std::move(callbacks)), options_(std::move(options)), unit_id_(std::move(unit_id)) {}

void SimulatedBannerView::Load() {
  // LoadFails is read at the call, so changing it afterwards does not affect a pending load.
  boost::asio::post(callbacks_, [loaded = loaded_, fails = options_->Banner.LoadFails] { *loaded = !fails; });
}

}  // namespace cantivale::platform
