/*
 * Counts down the Pending answers for each key and service, then marks the key as stored. Resolve
 * moves a song through these states, while Stored only reads the result. Failed answers leave both
 * containers untouched.
 */
#include "tests/support/fake_backend/resolutions.hpp"

#include "core/link_parser.hpp"

namespace cantivale::fake_backend {
namespace {

constexpr std::string_view kUnknownCodeMessage = "No song is known for this code.";

core::ResolveResponse Answer(core::ResolveStatus status, const std::string& key, core::Text message = std::nullopt) {
  core::ResolveResponse response;
  response.Status = status;
  response.NormalizedKey = key;
  response.Message = std::move(message);
  return response;
}

}  // namespace

Resolutions::Resolutions(const Catalog& catalog, int pending_polls)
    : catalog_(catalog), pending_polls_(pending_polls) {}

core::ResolveResponse Resolutions::Resolve(const core::ResolveRequest& request) {
  std::string key = core::LinkParser::Parse(request.Code).Key;
  if (auto message = catalog_.FailureMessage(key)) return Answer(core::ResolveStatus::Failed, key, *message);
  const CatalogSong* song = catalog_.FindByKey(key);
  if (!song) return Answer(core::ResolveStatus::Failed, key, std::string(kUnknownCodeMessage));

  if (request.Force) {
    // Drops the result for every service, since stored_ holds keys alone. For the same reason a
    // song resolved for one service is Ready at once for another.
    stored_.erase(key);
  } else if (stored_.contains(key)) {
    return Ready(*song, key, request.ServiceKey, true);
  }
  // Starts a countdown only if none is running, so repeated forced requests carry on with it. With
  // pending_polls_ 2 the answers are Pending (2 to 1), Pending (1 to 0), Ready.
  auto [job, started] = polls_left_.try_emplace({key, request.ServiceKey.value_or("")}, pending_polls_);
  if (job->second > 0) {
    --job->second;
    return Answer(core::ResolveStatus::Pending, key);
  }
  // Removed so that a later forced request counts from pending_polls_ again.
  polls_left_.erase(job);
  stored_.insert(key);
  return Ready(*song, key, request.ServiceKey, false);
}

std::optional<core::ResolveResponse> Resolutions::Stored(const std::string& key,
                                                         const core::Text& service_key) const {
  const CatalogSong* song = catalog_.FindByKey(key);
  if (!song || !stored_.contains(key)) return std::nullopt;
  return Ready(*song, key, service_key, true);
}

core::ResolveResponse Resolutions::Ready(const CatalogSong& song, const std::string& key,
                                         const core::Text& service_key, bool from_storage) const {
  auto response = Answer(core::ResolveStatus::Ready, key);
  response.Song = Catalog::ToSong(song);
  for (const auto& link : *song.Links) {
    // Link stays unset when only a fallback matches the service; Links still lists that fallback.
    if (!link.IsFallback && link.ServiceKey == service_key) {
      response.Link = link;
      break;
    }
  }
  response.Links = song.Links;
  response.ServerFlag = from_storage;
  return response;
}

}  // namespace cantivale::fake_backend
