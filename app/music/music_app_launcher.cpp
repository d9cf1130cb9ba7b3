/*
 * Sends links to the platform's link launcher and reports the outcome as a bool. CanOpenAsync and
 * OpenUrlAsync differ only in the ILinkLauncher method they pass to OnMainThreadAsync, which
 * spawns CallLauncherAsync on the dispatcher's executor and waits for it. The calls that take a
 * service key look it up in a fixed table first, then go the same way. The running coroutines
 * reach the members through this, so the object must outlive them.
 */
#include "app/music/music_app_launcher.hpp"

#include <exception>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/url/parse.hpp>

namespace cantivale::app {
namespace {

constexpr std::string_view kStoreAppPagePrefix = "itms-apps://apps.apple.com/app/id";
constexpr std::string_view kStoreWebPagePrefix = "https://apps.apple.com/app/id";

}  // namespace

MusicAppLauncher::MusicAppLauncher(std::shared_ptr<platform::ILinkLauncher> launcher,
                                   std::shared_ptr<platform::UiDispatcher> dispatcher)
    : launcher_(std::move(launcher)), dispatcher_(std::move(dispatcher)) {}

const MusicAppLauncher::KeyedTexts& MusicAppLauncher::AppSchemes() {
  static const KeyedTexts schemes = {
      {"spotify", "spotify:"},   {"youtube_music", "youtubemusic://"},
      {"youtube", "youtube://"}, {"apple_music", "music://"},
      {"deezer", "deezer://"},
  };
  return schemes;
}

const MusicAppLauncher::KeyedTexts& MusicAppLauncher::StoreIds() {
  // The keys match those of AppSchemes; a key found only there could be tested for installation
  // but would have no store page.
  static const KeyedTexts ids = {
      {"spotify", "324684580"},      {"youtube_music", "1017492454"}, {"youtube", "544007664"},
      {"apple_music", "1108187390"}, {"deezer", "292738169"},
  };
  return ids;
}

bool MusicAppLauncher::IsYouTubeKey(std::string_view key) { return key == "youtube" || key == "youtube_music"; }

platform::Task<bool> MusicAppLauncher::IsAppInstalledAsync(std::string key) {
  auto scheme = AppSchemes().find(key);
  if (scheme == AppSchemes().end()) co_return false;
  co_return co_await CanOpenAsync(scheme->second);
}

platform::Task<bool> MusicAppLauncher::OpenStorePageAsync(std::string key) {
  auto id = StoreIds().find(key);
  if (id == StoreIds().end()) co_return false;
  for (std::string_view prefix : {kStoreAppPagePrefix, kStoreWebPagePrefix}) {
    // A refused or failed first prefix only moves on to the second; the first success ends the
    // loop.
    if (co_await OpenUrlAsync(std::string(prefix) + id->second)) co_return true;
  }
  co_return false;
}

platform::Task<bool> MusicAppLauncher::CanOpenAsync(std::string text) {
  return OnMainThreadAsync(std::move(text), &platform::ILinkLauncher::CanOpenAsync);
}

platform::Task<bool> MusicAppLauncher::OpenUrlAsync(std::string text) {
  return OnMainThreadAsync(std::move(text), &platform::ILinkLauncher::OpenAsync);
}

// The launcher runs on the main thread; its answer comes back to the caller's
// own executor. A text that is no URI and a failing launcher both mean false.
platform::Task<bool> MusicAppLauncher::OnMainThreadAsync(std::string text, LauncherCall call) {
  try {
    // The co_await has to sit inside the try: an exception from the spawned coroutine is rethrown
    // at this point, where the catch turns it into false.
    co_return co_await boost::asio::co_spawn(dispatcher_->Executor(), CallLauncherAsync(std::move(text), call),
                                             boost::asio::use_awaitable);
  } catch (const std::exception&) {
    co_return false;
  }
}

platform::Task<bool> MusicAppLauncher::CallLauncherAsync(std::string text, LauncherCall call) {
  // parse_uri needs a scheme and gives only a view of text, so the launcher receives an owning url
  // made from it.
  auto uri = boost::urls::parse_uri(text);
  if (!uri) co_return false;
  co_return co_await ((*launcher_).*call)(boost::urls::url(*uri));
}

}  // namespace cantivale::app
