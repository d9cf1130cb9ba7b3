#include "host/browser_audio.hpp"

#include <stdexcept>
#include <string_view>

#include <boost/json/array.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/scheme.hpp>

#include "platform/async/spawn.hpp"

namespace cantivale::host {

namespace {

class BrowserMediaPlayer final : public platform::IMediaPlayer {
 public:
  BrowserMediaPlayer(std::shared_ptr<platform::IScriptRuntime> scripts, boost::asio::any_io_executor executor,
                     std::uint64_t id, std::string url)
      : scripts_(std::move(scripts)), executor_(std::move(executor)), id_(id), url_(std::move(url)) {}

  void Play() override { Call("cantivale.audio.play", boost::json::array{id_, url_}); }
  void Pause() override { Call("cantivale.audio.pause", boost::json::array{id_}); }
  void Release() override {
    Call("cantivale.audio.release", boost::json::array{id_});
    released_ = true;
  }

 private:
  void Call(std::string_view function, boost::json::array arguments) {
    if (released_) return;
    platform::Spawn(executor_, scripts_->InvokeVoidAsync(std::string(function), std::move(arguments)),
                    [](std::exception_ptr) {});
  }

  std::shared_ptr<platform::IScriptRuntime> scripts_;
  boost::asio::any_io_executor executor_;
  std::uint64_t id_;
  std::string url_;
  bool released_ = false;
};

}  // namespace

std::unique_ptr<platform::IMediaPlayer> BrowserAudio::CreatePlayer(const std::string& url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed || parsed->scheme_id() != boost::urls::scheme::https) {
    throw std::invalid_argument("Only https audio can play.");
  }
  return std::make_unique<BrowserMediaPlayer>(scripts_, executor_, ++last_player_id_, url);
}

}  // namespace cantivale::host
