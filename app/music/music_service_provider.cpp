/*
 * Opens a song's link for one service and turns the outcome into a PlaybackResult. OpenAsync
 * refuses a missing or unsupported link, then hands OpenLinkAsync to the hook as an operation, so
 * the hook decides when the open runs. OpenLinkAsync tries the link from ToAppDeepLink and falls
 * back to the web link, both through MusicAppLauncher. The link checks and conversions are free of
 * object state. The operation holds this, so the provider must live until the open has finished.
 */
#include "app/music/music_service_provider.hpp"

#include <array>
#include <utility>
#include <vector>

#include <boost/url/parse.hpp>

#include "core/link_patterns.hpp"
#include "core/link_uri.hpp"
#include "core/service_catalog.hpp"

namespace cantivale::app {
namespace {

// The hosts the five services publish their song, search and video pages on.
constexpr std::array<std::string_view, 9> kServiceHosts = {
    "open.spotify.com", "music.youtube.com", "music.apple.com", "www.youtube.com", "youtube.com",
    "m.youtube.com",    "youtu.be",          "www.deezer.com",  "deezer.com",
};

struct TrackAndSearchPrefixes {
  std::string_view Track;
  std::string_view Search;
};

constexpr TrackAndSearchPrefixes kSpotifyPrefixes = {"spotify:track:", "spotify:search:"};
constexpr TrackAndSearchPrefixes kDeezerPrefixes = {"deezer://www.deezer.com/track/",
                                                    "deezer://www.deezer.com/search/"};
constexpr std::string_view kYouTubeVideoPrefix = "vnd.youtube://";

std::optional<boost::urls::url_view> ParseSupported(const core::Text& text) {
  if (!text) return std::nullopt;
  // The result is a view into text, as is the url_view returned below, so the caller must keep
  // text alive while using it.
  auto uri = boost::urls::parse_uri(*text);
  if (!uri || uri->scheme_id() != boost::urls::scheme::https) return std::nullopt;
  // An empty user part, a bare "@" before the host, still passes.
  if (uri->has_userinfo() && !uri->encoded_userinfo().empty()) return std::nullopt;
  return *uri;
}

// "<track prefix><id>" for /track/<id>, "<search prefix><terms>" for /search/<terms>.
core::Text TrackOrSearchLink(boost::urls::url_view uri, const TrackAndSearchPrefixes& prefixes) {
  auto segments = core::LinkUri::PathSegments(uri);
  // Exactly two segments are accepted: /track/abc gives the track prefix plus "abc", while a path
  // with a further segment in front gives nothing and leaves the open to the web link.
  if (segments.size() != 2) return std::nullopt;
  if (segments[0] == "track") return std::string(prefixes.Track) + segments[1];
  if (segments[0] == "search") return std::string(prefixes.Search) + segments[1];
  return std::nullopt;
}

// The app scheme, then the web link's host, path and query as they were escaped.
std::string SchemeWithWebAddress(std::string_view key, boost::urls::url_view uri) {
  std::string link = MusicAppLauncher::AppSchemes().find(key)->second;
  link.append(uri.encoded_host()).append(uri.encoded_path());
  if (uri.has_query()) link.append("?").append(uri.encoded_query());
  return link;
}

// The video id goes into the app link only when it is a well-formed id.
core::Text YouTubeVideoLink(const core::Text& track_id) {
  // The id comes from the link's TrackId, not from its URL, so the different YouTube address forms
  // need no parsing here.
  if (!track_id || !core::LinkPatterns::Matches(core::LinkPatterns::YouTubeVideoIdRegex(), *track_id)) {
    return std::nullopt;
  }
  return std::string(kYouTubeVideoPrefix) + *track_id;
}

std::string DisplayName(const std::string& key) { return core::ServiceCatalog::GetDisplayName(key).value_or(key); }

}  // namespace

MusicServiceProvider::MusicServiceProvider(std::string key, std::shared_ptr<IExternalPlaybackHook> hook,
                                           std::shared_ptr<MusicAppLauncher> launcher)
    : key_(std::move(key)), hook_(std::move(hook)), launcher_(std::move(launcher)) {}

const std::set<std::string, std::less<>>& MusicServiceProvider::SupportedHosts() {
  static const std::set<std::string, std::less<>> hosts = [] {
    std::set<std::string, std::less<>> all;
    for (std::string_view host : kServiceHosts) all.emplace(host);
    return all;
  }();
  return hosts;
}

bool MusicServiceProvider::IsSupportedUrl(const core::Text& text) {
  auto uri = ParseSupported(text);
  // The host must equal an entry as a whole; a subdomain that is not listed fails.
  return uri && SupportedHosts().contains(core::LinkUri::LowerHost(*uri));
}

core::Text MusicServiceProvider::ToAppDeepLink(const core::PlaybackLink& link) {
  if (!link.ServiceKey || !IsSupportedUrl(link.Url)) return std::nullopt;
  // IsSupportedUrl has already parsed this text, so both dereferences hold a value. The view
  // borrows link.Url, which outlives this call.
  auto uri = *boost::urls::parse_uri(*link.Url);
  const std::string& key = *link.ServiceKey;
  if (key == "spotify") return TrackOrSearchLink(uri, kSpotifyPrefixes);
  if (key == "deezer") return TrackOrSearchLink(uri, kDeezerPrefixes);
  if (key == "apple_music" || key == "youtube_music") return SchemeWithWebAddress(key, uri);
  if (key == "youtube") return YouTubeVideoLink(link.TrackId);
  return std::nullopt;
}

platform::Task<bool> MusicServiceProvider::OpenLinkAsync(core::PlaybackLink link,
                                                         platform::CancellationToken cancellation) {
  if (!IsSupportedUrl(link.Url)) co_return false;
  if (auto app_link = ToAppDeepLink(link)) {
    cancellation.ThrowIfCancellationRequested();
    // False here means the app link was refused or failed, for example because the app is missing,
    // and the web link gets its turn.
    if (co_await OpenOnMainThreadAsync(*app_link)) co_return true;
  }
  // Checked again because cancellation may have come while the app link was being tried. It leaves
  // as an exception, not as false, so no web page opens after a cancel.
  cancellation.ThrowIfCancellationRequested();
  co_return co_await OpenOnMainThreadAsync(*link.Url);
}

platform::Task<bool> MusicServiceProvider::OpenOnMainThreadAsync(std::string text) {
  return launcher_->OpenUrlAsync(std::move(text));
}

platform::Task<PlaybackResult> MusicServiceProvider::OpenAsync(std::optional<core::Song> /*song*/,
                                                               std::optional<core::PlaybackLink> link,
                                                               platform::CancellationToken cancellation) {
  if (!link) co_return PlaybackResult{false, std::nullopt, "There is no " + DisplayName(key_) + " link to open."};
  if (!IsSupportedUrl(link->Url)) {
    co_return PlaybackResult{false, link, "This link is not a supported music link."};
  }
  // The operation is no coroutine itself: OpenLinkAsync copies what it needs.
  auto open = [this, l = *link, cancellation] { return OpenLinkAsync(l, cancellation); };
  // True covers the app link and the web link alike; the result does not tell which one opened.
  if (co_await hook_->RunAsync(key_, open, cancellation)) co_return PlaybackResult{true, link, std::nullopt};
  co_return PlaybackResult{false, link, DisplayName(key_) + " could not be opened."};
}

}  // namespace cantivale::app
