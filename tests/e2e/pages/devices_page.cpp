#include "tests/e2e/pages/devices_page.hpp"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/url/parse.hpp>

#include "platform/async/ui_dispatcher.hpp"
#include "platform/native/banner_host.hpp"
#include "platform/native/haptics.hpp"
#include "platform/native/link_launcher.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::e2e {

namespace {

void Field(platform::RenderBuilder& b, std::string_view label, std::string& value) {
  b.OpenElement("label");
  b.Text(label);
  b.OpenElement("input");
  b.Attribute("value", value);
  b.OnInput([&value](std::string typed) { value = std::move(typed); });
  b.CloseElement();
  b.CloseElement();
}

void Button(platform::RenderBuilder& b, std::string_view label, std::function<void()> click) {
  b.OpenElement("button");
  b.OnClick(std::move(click));
  b.Text(label);
  b.CloseElement();
}

void Status(platform::RenderBuilder& b, std::string_view id, const std::string& text) {
  b.OpenElement("p");
  b.Attribute("id", id);
  b.Attribute("role", "status");
  b.Text(text);
  b.CloseElement();
}

}  // namespace

void DevicesPage::Render(platform::RenderBuilder& b) {
  RenderLink(b);
  RenderAudio(b);
  RenderVibration(b);
  RenderAd(b);
  RenderBanner(b);
}

void DevicesPage::RenderBanner(platform::RenderBuilder& b) {
  auto slot = Services().GetRequiredService<platform::IBannerHost>();
  Button(b, "Show banner", [this, slot] {
    if (!slot->HasContent()) {
      auto executor = Services().GetRequiredService<platform::UiDispatcher>()->Executor();
      ads_ = ads_ ? ads_ : std::make_shared<platform::SimulatedAdPlugin>(executor);
      slot->SetContent(ads_->CreateBannerView("test-unit/banner"));
    }
    slot->SetVisible(true);
  });
  Button(b, "Hide banner", [slot] { slot->SetVisible(false); });
}

void DevicesPage::RenderLink(platform::RenderBuilder& b) {
  Field(b, "Link", link_);
  b.OpenElement("button");
  b.OnClick([this] { return OpenLinkAsync(); });
  b.Text("Open link");
  b.CloseElement();
  Status(b, "link-result", link_result_);
}

void DevicesPage::RenderAudio(platform::RenderBuilder& b) {
  Field(b, "Audio", audio_url_);
  Button(b, "Play", [this] { Play(); });
  Button(b, "Stop", [this] { Stop(); });
  Status(b, "audio-result", audio_result_);
}

void DevicesPage::RenderVibration(platform::RenderBuilder& b) {
  auto haptics = Services().GetRequiredService<platform::IHaptics>();
  Button(b, "Vibrate click", [haptics] { haptics->Perform(platform::HapticFeedbackType::Click); });
  Button(b, "Vibrate long press", [haptics] { haptics->Perform(platform::HapticFeedbackType::LongPress); });
}

void DevicesPage::RenderAd(platform::RenderBuilder& b) {
  b.OpenElement("button");
  b.OnClick([this] { return ShowAdAsync(); });
  b.Text("Show full-screen ad");
  b.CloseElement();
  Button(b, "Tap", [this] { ++taps_; });
  Status(b, "ad-result", ad_result_ + ", taps: " + std::to_string(taps_));
  b.OpenElement("button");
  b.OnClick([this] { return PickPhotoAsync(); });
  b.Text("Choose photo");
  b.CloseElement();
  Status(b, "photo-result", photo_result_);
}

platform::Task<void> DevicesPage::PickPhotoAsync() {
  auto picker = Services().GetRequiredService<platform::IMediaPicker>();
  platform::MediaPickerOptions options{"Player photo", 1, 512, 512, 80, true, false};
  try {
    auto photos = co_await picker->PickPhotosAsync(options);
    photo_result_ = "picked " + photos.at(0).FileName;
  } catch (const platform::OperationCanceledException&) {
    photo_result_ = "cancelled";
  } catch (const platform::MediaPermissionException& refused) {
    photo_result_ = std::string("refused: ") + refused.what();
  }
}

platform::Task<void> DevicesPage::ShowAdAsync() {
  auto executor = co_await boost::asio::this_coro::executor;
  ads_ = std::make_shared<platform::SimulatedAdPlugin>(executor, Services().GetRequiredService<platform::IAdScreen>());
  auto ad = ads_->Interstitials().Create("test-unit/interstitial");
  ad->Closed().Subscribe([this] {
    ad_result_ = "ad closed";
    StateHasChanged();
  });
  ad->Load();
  // The simulated load completes on a timer of the loop.
  while (!ad->IsLoaded()) co_await boost::asio::post(executor, boost::asio::use_awaitable);
  ad->Show();
  ad_result_ = "ad shown";
}

platform::Task<void> DevicesPage::OpenLinkAsync() {
  auto uri = boost::urls::parse_uri(link_);
  if (!uri) {
    link_result_ = "not a link";
    co_return;
  }
  auto launcher = Services().GetRequiredService<platform::ILinkLauncher>();
  const bool opened = co_await launcher->OpenAsync(boost::urls::url(*uri));
  link_result_ = opened ? "opened" : "not opened";
}

void DevicesPage::Play() {
  if (player_) player_->Release();
  try {
    player_ = Services().GetRequiredService<platform::IMediaPlayerFactory>()->CreatePlayer(audio_url_);
    player_->Play();
    audio_result_ = "playing";
  } catch (const std::exception& refused) {
    player_.reset();
    audio_result_ = refused.what();
  }
}

void DevicesPage::Stop() {
  if (player_) player_->Pause();
  audio_result_ = "stopped";
}

}  // namespace cantivale::e2e
