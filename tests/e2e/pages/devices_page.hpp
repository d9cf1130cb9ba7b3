// A test page for the browser-backed devices: a link field with an open
// button and the launcher's answer, a preview player (play, stop) for an
// audio address, the two kinds of vibration, and a full-screen ad of the
// simulated network on the window's ad screen, the main page's banner slot,
// and the photo picker.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/simulated_ad_plugin.hpp"
#include "platform/native/audio_player.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

class DevicesPage : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderLink(platform::RenderBuilder& b);
  void RenderAudio(platform::RenderBuilder& b);
  void RenderVibration(platform::RenderBuilder& b);
  void RenderAd(platform::RenderBuilder& b);
  platform::Task<void> ShowAdAsync();
  platform::Task<void> PickPhotoAsync();
  void RenderBanner(platform::RenderBuilder& b);
  platform::Task<void> OpenLinkAsync();
  void Play();
  void Stop();

  std::string link_;
  std::string link_result_;
  std::string audio_url_;
  std::string audio_result_;
  std::unique_ptr<platform::IMediaPlayer> player_;
  std::shared_ptr<platform::SimulatedAdPlugin> ads_;
  std::string ad_result_;
  int taps_ = 0;
  std::string photo_result_;
};

}  // namespace cantivale::e2e
