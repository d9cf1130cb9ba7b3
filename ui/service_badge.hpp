// The badge of a music service: the logo of Spotify, YouTube and Apple Music,
// a headphones tile for the in-app preview, and for any other service a
// coloured tile with the first letter of its name. All sizes are CSS pixels.
//
//   b.Component<ServiceBadge>({.Service = option.Service, .Size = 42});
#pragma once

#include <string>
#include <string_view>

#include "core/music_service.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::ui {

struct ServiceBadgeParameters {
  core::MusicService Service = {};
  int Size = 44;

  bool operator==(const ServiceBadgeParameters&) const = default;
};

class ServiceBadge : public platform::ComponentOf<ServiceBadgeParameters> {
 public:
  // The logo boxes are never drawn smaller than 42.
  int EffectiveSize() const;
  // The service name's first character, upper-cased (no trimming); the avatar's placeholder when empty.
  std::string Initial() const;

  // v with at most two decimals and the pixel unit: 11.76 -> "11.76px".
  static std::string Px(double v);
  // Width and height of size, corner radius of size x radius_factor.
  static std::string BoxStyle(int size, double radius_factor);
  // Tile colour of a service without its own logo; its white initial reads at 4.5:1 or more.
  static std::string_view KeyColour(std::string_view key);

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderLogoBox(platform::RenderBuilder& b, std::string_view logo, double logo_factor);
  void RenderPreviewBox(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderTile(platform::RenderBuilder& b);
};

}  // namespace cantivale::ui
