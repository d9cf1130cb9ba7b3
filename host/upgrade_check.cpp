/*
 * Checks an upgrade request by path, then origin, then secret, and reports the first check that
 * fails; Describe turns that verdict into text.
 */
#include "host/upgrade_check.hpp"

#include <boost/url/parse.hpp>

#include "host/run_secret.hpp"

namespace cantivale::host {

UpgradeVerdict UpgradeCheck::Verdict(std::string_view target, std::string_view origin) const {
  auto url = boost::urls::parse_origin_form(target);
  if (!url || url->path() != path_) return UpgradeVerdict::NotTheSocketPath;
  if (origin != origin_) return UpgradeVerdict::ForeignOrigin;
  auto params = url->params();
  // Exactly one s is taken: s=a&s=b counts 2 and is refused even if one value is right. A count of
  // 1 also means the find below has a result.
  if (params.count("s") != 1) return UpgradeVerdict::WrongSecret;
  const auto offered = *params.find("s");
  if (!offered.has_value || !SecretMatches(secret_, offered.value)) return UpgradeVerdict::WrongSecret;
  return UpgradeVerdict::Accepted;
}

std::string_view Describe(UpgradeVerdict verdict) {
  switch (verdict) {
    case UpgradeVerdict::Accepted:
      return "accepted";
    case UpgradeVerdict::NotTheSocketPath:
      return "not the shell's socket path";
    case UpgradeVerdict::WrongSecret:
      return "missing or wrong run secret";
    case UpgradeVerdict::ForeignOrigin:
      return "foreign origin";
  }
  return "unknown";
}

}  // namespace cantivale::host
