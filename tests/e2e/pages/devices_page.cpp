/*
 * Drives device services from buttons and shows the outcome of links, audio, ads and photos as
 * status text. A handler looks up its service, or gets it bound in during rendering, then acts and
 * stores a result string for the next render. The link, ad and photo handlers are coroutines, so
 * their results can arrive after an await. The banner and the full-screen ad share ads_, and
 * player_ carries the audio player from Play to Stop.
 */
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

void Field(platform::RenderBuilder& b, std::string_view label, const std::string& value,
           platform::EventCallback<std::string> on_input) {
  b.OpenElement("label");
  b.Text(label);
  b.OpenElement("input");
  b.Attribute("value", value);
  b.OnInput(std::move(on_input));
  b.CloseElement();
  b.CloseElement();
}

void Button(platform::RenderBuilder& b, std::string_view label, platform::EventCallback<> click) {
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
  Button(b, "Show banner",
         Callback(
             [](DevicesPage& self, const std::shared_ptr<platform::IBannerHost>& banner) {
               // The view is created only while the host has no content, so showing it again after
               // hiding reuses it. This handler is no coroutine, so the executor comes from the
               // UiDispatcher; a plugin left by ShowAdAsync is used again.
               if (!banner->HasContent()) {
                 auto executor = self.Services().GetRequiredService<platform::UiDispatcher>()->Executor();
                 self.ads_ = self.ads_ ? self.ads_ : std::make_shared<platform::SimulatedAdPlugin>(executor);
                 banner->SetContent(self.ads_->CreateBannerView("test-unit/banner"));
               }
               banner->SetVisible(true);
             },
             slot));
  Button(
      b, "Hide banner",
      Callback([](DevicesPage&, const std::shared_ptr<platform::IBannerHost>& banner) { banner->SetVisible(false); },
               slot));
}

void DevicesPage::RenderLink(platform::RenderBuilder& b) {
  Field(b, "Link", link_, Callback([](DevicesPage& self, std::string typed) { self.link_ = std::move(typed); }));
  b.OpenElement("button");
  b.OnClick(&DevicesPage::OpenLinkAsync);
  b.Text("Open link");
  b.CloseElement();
  Status(b, "link-result", link_result_);
}

void DevicesPage::RenderAudio(platform::RenderBuilder& b) {
  Field(b, "Audio", audio_url_,
        Callback([](DevicesPage& self, std::string typed) { self.audio_url_ = std::move(typed); }));
  Button(b, "Play", Callback(&DevicesPage::Play));
  Button(b, "Stop", Callback(&DevicesPage::Stop));
  Status(b, "audio-result", audio_result_);
}

void DevicesPage::RenderVibration(platform::RenderBuilder& b) {
  auto haptics = Services().GetRequiredService<platform::IHaptics>();
  // Captures nothing: the device and the kind of feedback are bound by Callback, so both buttons
  // share this one function.
  const auto vibrate = [](DevicesPage&, const std::shared_ptr<platform::IHaptics>& device,
                          platform::HapticFeedbackType type) { device->Perform(type); };
  Button(b, "Vibrate click", Callback(vibrate, haptics, platform::HapticFeedbackType::Click));
  Button(b, "Vibrate long press", Callback(vibrate, haptics, platform::HapticFeedbackType::LongPress));
}

void DevicesPage::RenderAd(platform::RenderBuilder& b) {
  b.OpenElement("button");
  b.OnClick(&DevicesPage::ShowAdAsync);
  b.Text("Show full-screen ad");
  b.CloseElement();
  Button(b, "Tap", Callback([](DevicesPage& self) { ++self.taps_; }));
  Status(b, "ad-result", ad_result_ + ", taps: " + std::to_string(taps_));
  b.OpenElement("button");
  b.OnClick(&DevicesPage::PickPhotoAsync);
  b.Text("Choose photo");
  b.CloseElement();
  Status(b, "photo-result", photo_result_);
}

platform::Task<void> DevicesPage::PickPhotoAsync() {
  auto picker = Services().GetRequiredService<platform::IMediaPicker>();
  platform::MediaPickerOptions options{"Player photo", 1, 512, 512, 80, true, false};
  // Cancelling and a refused permission are ordinary outcomes here and become status text; other
  // exceptions leave the coroutine.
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
  ads_ =
      std::make_shared<platform::SimulatedAdPlugin>(executor, Services().GetRequiredService<platform::IAdScreen>());
  auto ad = ads_->Interstitials().Create("test-unit/interstitial");
  // Closing can come after this coroutine has finished, so the callback asks for a render itself.
  ad->Closed().Subscribe([this] {
    ad_result_ = "ad closed";
    StateHasChanged();
  });
  // Load only starts the work. Each pass of the loop below posts to the executor and suspends,
  // which gives the load's timer its chance to run; a loop without an await would hold the thread.
  ad->Load();
  // The simulated load completes on a timer of the loop.
  while (!ad->IsLoaded()) co_await boost::asio::post(executor, boost::asio::use_awaitable);
  ad->Show();
  ad_result_ = "ad shown";
}

platform::Task<void> DevicesPage::OpenLinkAsync() {
  // parse_uri requires a scheme, so an empty field or a bare word such as "example" ends here.
  auto uri = boost::urls::parse_uri(link_);
  if (!uri) {
    link_result_ = "not a link";
    co_return;
  }
  auto launcher = Services().GetRequiredService<platform::ILinkLauncher>();
  // The parse result is a view into link_. Copying it into a url before suspending keeps the
  // address intact when the field is edited during the wait.
  const bool opened = co_await launcher->OpenAsync(boost::urls::url(*uri));
  link_result_ = opened ? "opened" : "not opened";
}

void DevicesPage::Play() {
  // Released first, so the earlier sound doesn't run on beside the new one.
  if (player_) player_->Release();
  try {
    player_ = Services().GetRequiredService<platform::IMediaPlayerFactory>()->CreatePlayer(audio_url_);
    player_->Play();
    audio_result_ = "playing";
  } catch (const std::exception& refused) {
    // When creation failed, player_ still points to the released player; when Play failed, to the
    // new one. Clearing it leaves Stop and the next Play nothing to act on.
    player_.reset();
    audio_result_ = refused.what();
  }
}

void DevicesPage::Stop() {
  // Pausing keeps the player, which the next Play releases. Without a player only the text
  // changes.
  if (player_) player_->Pause();
  audio_result_ = "stopped";
}

}  // namespace cantivale::e2e
