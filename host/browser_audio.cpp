/*
 * Plays https audio through the page's script functions and turns the page's answers into Started
 * and Stopped events. A player and its pending play call share one Stream, so the answer can
 * arrive after the player is gone. Pause and release are sent without acting on the answer.
 * BrowserAudio holds the newest stream weakly, so that a page change can mark it stopped without
 * keeping it alive.
 */
#include "host/browser_audio.hpp"

#include <stdexcept>
#include <string_view>

#include <boost/json/array.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/scheme.hpp>

#include "platform/async/spawn.hpp"

namespace cantivale::host {

namespace {

using Stream = BrowserAudio::Stream;

// Asks the page to play; its answer says whether the sound started.
platform::Task<void> PlayAsync(std::shared_ptr<platform::IScriptRuntime> scripts, std::uint64_t id, std::string url,
                               std::shared_ptr<Stream> stream) {
  boost::json::array arguments{id, url};
  bool playing = true;
  try {
    co_await scripts->InvokeVoidAsync("cantivale.audio.play", std::move(arguments));
  } catch (const std::exception&) {
    playing = false;
  }
  // The player may have been released or destroyed while the page was answering; its listeners
  // must then hear nothing.
  if (stream->released) co_return;
  // Set before the event is raised, so a handler that pauses or releases the player has the last
  // word.
  stream->sounding = playing;
  (playing ? stream->started : stream->stopped).Raise();
}

class BrowserMediaPlayer final : public platform::IMediaPlayer {
 public:
  BrowserMediaPlayer(std::shared_ptr<platform::IScriptRuntime> scripts, boost::asio::any_io_executor executor,
                     std::uint64_t id, std::string url, std::shared_ptr<Stream> stream)
      : scripts_(std::move(scripts)),
        executor_(std::move(executor)),
        id_(id),
        url_(std::move(url)),
        stream_(std::move(stream)) {}
  // Silences the answer of a play call still under way. Only Release tells the page.
  ~BrowserMediaPlayer() override { stream_->released = true; }

  BrowserMediaPlayer(const BrowserMediaPlayer&) = delete;
  BrowserMediaPlayer& operator=(const BrowserMediaPlayer&) = delete;

  void Play() override {
    if (stream_->released) return;
    platform::Spawn(executor_, PlayAsync(scripts_, id_, url_, stream_), [](std::exception_ptr) {});
  }
  void Pause() override {
    // Cleared at once and without a Stopped event, so a later page change does not report a paused
    // player as stopped.
    stream_->sounding = false;
    Call("cantivale.audio.pause", boost::json::array{id_});
  }
  void Release() override {
    // The call must go out before released is set, because Call drops everything after that.
    Call("cantivale.audio.release", boost::json::array{id_});
    stream_->sounding = false;
    stream_->released = true;
  }
  platform::EventSource<>& Started() override { return stream_->started; }
  platform::EventSource<>& Stopped() override { return stream_->stopped; }

 private:
  void Call(std::string_view function, boost::json::array arguments) {
    if (stream_->released) return;
    platform::Spawn(executor_, scripts_->InvokeVoidAsync(std::string(function), std::move(arguments)),
                    [](std::exception_ptr) {});
  }

  std::shared_ptr<platform::IScriptRuntime> scripts_;
  boost::asio::any_io_executor executor_;
  std::uint64_t id_;
  std::string url_;
  std::shared_ptr<Stream> stream_;
};

}  // namespace

std::unique_ptr<platform::IMediaPlayer> BrowserAudio::CreatePlayer(const std::string& url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed || parsed->scheme_id() != boost::urls::scheme::https) {
    throw std::invalid_argument("Only https audio can play.");
  }
  auto stream = std::make_shared<Stream>();
  // Each new player takes over as the one PageChanged looks at, even before it plays.
  last_stream_ = stream;
  return std::make_unique<BrowserMediaPlayer>(scripts_, executor_, ++last_player_id_, url, std::move(stream));
}

void BrowserAudio::PageChanged() {
  auto stream = last_stream_.lock();
  // Stopped is raised only for a player that sounds, so a second page change in a row raises
  // nothing.
  if (!stream || stream->released || !stream->sounding) return;
  stream->sounding = false;
  stream->stopped.Raise();
}

}  // namespace cantivale::host
