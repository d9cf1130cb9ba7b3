/*
 * Turns a request into a status and a JSON body. Handle parses the target, picks the route, takes
 * the lock, authenticates the caller and dispatches to the endpoint's handler. The lock is held
 * until the handler returns and guards the tokens, resolutions, report counts and ad settings.
 * Handlers therefore take no lock themselves; one that did would deadlock on the non-recursive
 * mutex.
 */
#include "tests/support/fake_backend/fake_api.hpp"

#include "app/json/json_mapping.hpp"
#include "core/guid.hpp"
#include "core/opened_link_request.hpp"
#include "core/song_batch.hpp"
#include "core/song_count_response.hpp"
#include "core/text.hpp"

#include <boost/json/object.hpp>
#include <boost/system/system_error.hpp>
#include <boost/url/parse.hpp>

#include <charconv>

namespace cantivale::fake_backend {
namespace {

constexpr int kDefaultPageSize = 80;
constexpr int kMaxPageSize = 200;

ApiReply Json(const auto& record) { return ApiReply{200, app::json::WriteJson(record)}; }

// Building the object with the JSON library escapes the message, so it may contain quotes.
ApiReply Error(int status, std::string_view message) {
  return ApiReply{status, boost::json::serialize(boost::json::object{{"message", message}})};
}

std::vector<std::string> DecodedSegments(boost::urls::url_view target) {
  std::vector<std::string> segments;
  // The path is split before it is decoded, so an encoded slash stays inside its segment: "a%2Fb"
  // arrives as the single segment "a/b".
  for (auto segment : target.segments()) segments.push_back(segment);
  return segments;
}

std::optional<std::string> Parameter(boost::urls::url_view target, std::string_view name) {
  auto params = target.params();
  auto found = params.find(name);
  // Nothing means the name is absent; a parameter present without a value gives an empty string.
  // When a name is repeated, the first one counts.
  if (found == params.end()) return std::nullopt;
  return (*found).value;
}

// Reads a whole decimal number parameter into `value`, which stays as it is
// when the parameter is absent; false when the parameter is malformed.
bool ReadNumber(boost::urls::url_view target, std::string_view name, std::optional<int>& value) {
  auto text = Parameter(target, name);
  if (!text) return true;
  int number = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
  // An empty value, as in "page=", has no digits and so counts as malformed, not as absent. A
  // minus sign is accepted here; the caller checks the range.
  if (ec != std::errc() || end != text->data() + text->size()) return false;
  value = number;
  return true;
}

core::List<std::string> TagsParameter(boost::urls::url_view target) {
  auto text = Parameter(target, "tags");
  if (!text) return nullptr;
  std::vector<std::string> tags;
  std::string_view rest = *text;
  // Empty pieces are skipped, so "rock,,pop" gives rock and pop. The last piece has no comma after
  // it: substr then takes all that is left, and rest becomes empty to end the loop.
  while (!rest.empty()) {
    auto comma = rest.find(',');
    if (auto tag = rest.substr(0, comma); !tag.empty()) tags.emplace_back(tag);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return core::MakeList(std::move(tags));
}

// The song query of the request, or nothing when a parameter is malformed or out of range.
std::optional<core::SongQuery> SongQueryOf(boost::urls::url_view target) {
  // Both start with their defaults, which ReadNumber leaves alone when the parameter is absent, so
  // they can be dereferenced below without a check.
  std::optional<int> page = 0;
  std::optional<int> page_size = kDefaultPageSize;
  core::SongQuery query;
  query.Tags = TagsParameter(target);
  if (!ReadNumber(target, "yearFrom", query.YearFrom) || !ReadNumber(target, "yearTo", query.YearTo) ||
      !ReadNumber(target, "page", page) || !ReadNumber(target, "pageSize", page_size)) {
    return std::nullopt;
  }
  query.Page = *page;
  query.PageSize = *page_size;
  // Pages count from 0 and hold 1 to 200 songs. The years are not range-checked; a range without
  // songs just matches nothing.
  if (query.Page < 0 || query.PageSize < 1 || query.PageSize > kMaxPageSize) return std::nullopt;
  return query;
}

}  // namespace

// The catalogue is kept by reference, so it must outlive this object.
FakeApi::FakeApi(const Catalog& catalog, const FakeApiSettings& settings)
    : catalog_(catalog),
      devices_(settings.ClientKey, settings.TokenLifetime),
      resolutions_(catalog, settings.PendingPolls),
      ad_settings_{core::AdSettingsPatch{true, false, 10}} {}

ApiReply FakeApi::Handle(const ApiRequest& request) {
  // The parsed target is a view into the request's string, which the caller keeps alive during the
  // call.
  auto target = boost::urls::parse_origin_form(request.Target);
  if (!target) return Error(400, "The request target is malformed.");
  auto route = MatchRoute(request.Verb, DecodedSegments(*target));
  // Routing comes before the token check, so an unknown path gets 404 and a wrong verb 405 even
  // without a token.
  if (auto* refusal = std::get_if<int>(&route)) {
    return Error(*refusal, *refusal == 405 ? "The method is not allowed here." : "Not found.");
  }
  const auto& match = std::get<RouteMatch>(route);

  std::lock_guard lock(mutex_);
  std::string device_id;
  // The token exchange is exempt because it is where a caller gets its first token.
  if (match.Target != Endpoint::DeviceToken) {
    auto device = devices_.Authenticate(request.Authorization);
    if (!device) return Error(401, "A valid device token is required.");
    device_id = *device;
  }
  // A boost system_error that leaves a handler, such as a JSON parse error, becomes a 400 here;
  // exceptions of other types pass on to the caller.
  try {
    return Dispatch(match, *target, request, device_id);
  } catch (const boost::system::system_error&) {
    return Error(400, "The request body is not valid.");
  }
}

void FakeApi::ExpireAllTokens() {
  std::lock_guard lock(mutex_);
  devices_.ExpireAllTokens();
}

void FakeApi::SetAdSettings(core::AdSettingsResponse settings) {
  std::lock_guard lock(mutex_);
  ad_settings_ = std::move(settings);
}

ApiReply FakeApi::Dispatch(const RouteMatch& route, boost::urls::url_view target, const ApiRequest& request,
                           const std::string& device_id) {
  switch (route.Target) {
    case Endpoint::DeviceToken:
      return DeviceToken(request.Body);
    case Endpoint::StoredResolution:
      return StoredResolution(route.Argument, target);
    case Endpoint::Resolve:
      return Resolve(request.Body);
    case Endpoint::Facets:
      return Json(catalog_.Facets());
    case Endpoint::SongCount:
      return Songs(target, true);
    case Endpoint::Songs:
      return Songs(target, false);
    case Endpoint::Preview:
      return Preview(route.Argument);
    case Endpoint::AdSettings:
      return Json(ad_settings_);
    case Endpoint::SongReport:
      return SongReport(request.Body, device_id);
    case Endpoint::OpenedLink:
      return OpenedLink(request.Body);
  }
  // The cases above return for all the endpoints; this covers a value outside the enum.
  return Error(404, "Not found.");
}

ApiReply FakeApi::DeviceToken(const std::string& body) {
  auto request = app::json::ReadJson<TokenRequestBody>(body);
  if (!request) return Error(400, "The request body is empty.");
  auto exchange = devices_.Exchange(*request);
  // A refusal gets its own message; any other exchange without a reply passes on the registry's
  // status, which is 400 for a blank installation id.
  if (exchange.Status == 403) return Error(403, "This device is not allowed.");
  if (!exchange.Reply) return Error(exchange.Status, "The device-token request is not valid.");
  return Json(*exchange.Reply);
}

ApiReply FakeApi::StoredResolution(const std::string& key, boost::urls::url_view target) const {
  auto stored = resolutions_.Stored(key, Parameter(target, "service"));
  if (!stored) return Error(404, "No resolution is stored for this key.");
  return Json(*stored);
}

ApiReply FakeApi::Resolve(const std::string& body) {
  auto request = app::json::ReadJson<core::ResolveRequest>(body);
  if (!request || core::IsNullOrWhiteSpace(request->Code)) return Error(400, "A code is required.");
  return Json(resolutions_.Resolve(*request));
}

// Counting and listing share the same filter, so their totals agree for the same query. The total
// covers all matches, not just the page returned.
ApiReply FakeApi::Songs(boost::urls::url_view target, bool count_only) const {
  auto query = SongQueryOf(target);
  if (!query) return Error(400, "The song query is not valid.");
  auto matches = catalog_.Match(*query);
  int total = static_cast<int>(matches.size());
  if (count_only) return Json(core::SongCountResponse{total});

  std::vector<core::SongCard> cards;
  // The factors are widened before multiplying, so a large page number does not overflow int. Page
  // 2 with 80 songs a page covers positions 160 to 239; a page past the end gives an empty list
  // with the total unchanged.
  auto first = static_cast<std::size_t>(query->Page) * static_cast<std::size_t>(query->PageSize);
  for (auto i = first; i < matches.size() && i < first + static_cast<std::size_t>(query->PageSize); ++i) {
    cards.push_back(core::SongCard{matches[i]->Card, Catalog::ToSong(*matches[i])});
  }
  return Json(core::SongBatch{core::MakeList(std::move(cards)), total});
}

// A malformed id is a 400, while an unknown song and a song without a preview both give the same
// 404.
ApiReply FakeApi::Preview(const std::string& song_id) const {
  auto id = core::ParseGuid(song_id);
  if (!id) return Error(400, "The song id is not valid.");
  const CatalogSong* song = catalog_.FindById(*id);
  if (!song || !song->Preview) return Error(404, "This song has no preview.");
  return Json(*song->Preview);
}

ApiReply FakeApi::SongReport(const std::string& body, const std::string& device_id) {
  auto report = app::json::ReadJson<core::SongReportRequest>(body);
  if (!report || report->SongId.is_nil()) return Error(400, "A song id is required.");
  const CatalogSong* song = catalog_.FindById(report->SongId);
  if (!song) return Error(404, "The song is not known.");
  // The set holds pairs of device and song, and emplace reports whether the pair is new. The count
  // grows either way: a second report from the same device returns a count one higher, with the
  // last field true.
  bool first_time = reports_by_device_.emplace(device_id, song->Id).second;
  int count = ++report_counts_[song->Id];
  return Json(core::SongReportResponse{song->ReportOutcome.value_or(core::ReportOutcome::Recorded),
                                       static_cast<double>(count), !first_time});
}

ApiReply FakeApi::OpenedLink(const std::string& body) const {
  // The body is parsed just to validate it; nothing is stored, and the reply has no content.
  if (!app::json::ReadJson<core::OpenedLinkRequest>(body)) return Error(400, "The request body is empty.");
  return ApiReply{204, std::nullopt};
}

}  // namespace cantivale::fake_backend
