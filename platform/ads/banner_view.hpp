// The advertising network's banner as the app sees it: a view made for one
// banner unit id that loads an ad and is shown or hidden by the page that
// holds it.
//
//   auto banner = plugin.CreateBannerView(unit_id);
//   banner->Load();
//   banner->Show();
#pragma once

#include <string>

namespace cantivale::platform {

class IBannerView {
 public:
  virtual ~IBannerView() = default;

  virtual const std::string& UnitId() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace cantivale::platform
