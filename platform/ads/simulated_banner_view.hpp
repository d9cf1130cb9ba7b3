// A banner of the simulated network: loading succeeds unless it is set to
// fail, and the holder shows or hides it.
#pragma once

#include <memory>
#include <string>

#include <boost/asio/any_io_executor.hpp>

#include "platform/ads/banner_view.hpp"
#include "platform/ads/simulated_ad_options.hpp"

namespace cantivale::platform {

class SimulatedBannerView final : public IBannerView {
 public:
  SimulatedBannerView(boost::asio::any_io_executor callbacks, std::shared_ptr<const SimulatedAdOptions> options,
                      std::string unit_id);

  const std::string& UnitId() const override { return unit_id_; }
  bool IsLoaded() const override { return *loaded_; }
  bool IsVisible() const override { return visible_; }
  void Load() override;
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }

 private:
  boost::asio::any_io_executor callbacks_;
  std::shared_ptr<const SimulatedAdOptions> options_;
  std::string unit_id_;
  // Shared with a pending load, which may finish after the view is gone.
  std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
  bool visible_ = false;
};

}  // namespace cantivale::platform
