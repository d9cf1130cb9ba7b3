// The fake backend's resolutions: a resolve request answers Pending for a
// set number of posts of a code for one service, then Ready; a Ready resolution is stored and
// served by the stored-resolution path until a forced request starts over.
// Not thread-safe: the API serialises calls.
#pragma once

#include "core/resolve_request.hpp"
#include "core/resolve_response.hpp"
#include "tests/support/fake_backend/catalog.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace cantivale::fake_backend {

class Resolutions {
 public:
  Resolutions(const Catalog& catalog, int pending_polls);

  core::ResolveResponse Resolve(const core::ResolveRequest& request);

  // The stored resolution of a parsed link's key, with the link for the service.
  std::optional<core::ResolveResponse> Stored(const std::string& key, const core::Text& service_key) const;

 private:
  core::ResolveResponse Ready(const CatalogSong& song, const std::string& key, const core::Text& service_key,
                              bool from_storage) const;

  const Catalog& catalog_;
  int pending_polls_;
  // By parsed key and service key.
  std::map<std::pair<std::string, std::string>, int> polls_left_;
  std::set<std::string> stored_;
};

}  // namespace cantivale::fake_backend
