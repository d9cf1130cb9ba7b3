// The main page's banner slot below the web view: empty and hidden at first;
// it takes one banner view as its content (made when banners are first
// allowed, kept for the page's life) and is shown or hidden as a whole.
//
//   if (!slot.HasContent()) slot.SetContent(plugin.CreateBannerView(unit_id));
//   slot.SetVisible(true);
#pragma once

#include <memory>

#include "platform/ads/banner_view.hpp"

namespace cantivale::platform {

class IBannerHost {
 public:
  virtual ~IBannerHost() = default;

  virtual bool HasContent() const = 0;
  // Makes banner the slot's content and loads it.
  virtual void SetContent(std::unique_ptr<IBannerView> banner) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
};

}  // namespace cantivale::platform
