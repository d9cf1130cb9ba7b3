// The fake backend's API behind the HTTP layer: one request in, one status
// and body out. Routes by verb and path, checks the bearer token, and answers
// from the catalogue, the device registry and the resolutions. Thread-safe:
// calls are serialised by one lock.
//
//   FakeApi api(catalog, FakeApiSettings{});
//   ApiReply reply = api.Handle({"GET", "/api/v1/catalog/facets", "Bearer ...", ""});
#pragma once

#include "core/ad_settings_response.hpp"
#include "core/song_report.hpp"
#include "tests/support/fake_backend/api_routes.hpp"
#include "tests/support/fake_backend/catalog.hpp"
#include "tests/support/fake_backend/device_registry.hpp"
#include "tests/support/fake_backend/resolutions.hpp"

#include <boost/url/url_view.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace cantivale::fake_backend {

struct FakeApiSettings {
  std::string ClientKey;
  std::chrono::seconds TokenLifetime{3600};
  int PendingPolls = 2;
};

struct ApiRequest {
  std::string Verb;
  std::string Target;
  std::string Authorization;
  std::string Body;
};

struct ApiReply {
  int Status = 200;
  // The JSON body; none for a reply without content.
  std::optional<std::string> Body;
};

class FakeApi {
 public:
  FakeApi(const Catalog& catalog, const FakeApiSettings& settings);

  ApiReply Handle(const ApiRequest& request);

  void ExpireAllTokens();
  void SetAdSettings(core::AdSettingsResponse settings);

 private:
  ApiReply Dispatch(const RouteMatch& route, boost::urls::url_view target, const ApiRequest& request,
                    const std::string& device_id);
  ApiReply DeviceToken(const std::string& body);
  ApiReply StoredResolution(const std::string& key, boost::urls::url_view target) const;
  ApiReply Resolve(const std::string& body);
  ApiReply Songs(boost::urls::url_view target, bool count_only) const;
  ApiReply Preview(const std::string& song_id) const;
  ApiReply SongReport(const std::string& body, const std::string& device_id);
  ApiReply OpenedLink(const std::string& body) const;

  std::mutex mutex_;
  const Catalog& catalog_;
  DeviceRegistry devices_;
  Resolutions resolutions_;
  core::AdSettingsResponse ad_settings_;
  std::map<core::Guid, int> report_counts_;
  std::set<std::pair<std::string, core::Guid>> reports_by_device_;
};

}  // namespace cantivale::fake_backend
