/*
 * Converts between the addresses pages use and the absolute ones the manager keeps, throwing
 * std::invalid_argument for input that does not fit.
 */
#include "platform/runtime/navigation_manager.hpp"

#include <stdexcept>

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

namespace cantivale::platform {

std::string NavigationManager::ToAbsoluteUri(std::string_view uri) const {
  auto reference = boost::urls::parse_uri_reference(uri);
  if (!reference) throw std::invalid_argument("Not a URI: " + std::string(uri));
  boost::urls::url absolute(BaseUri());
  if (!absolute.resolve(*reference)) throw std::invalid_argument("Cannot resolve: " + std::string(uri));
  return std::string(absolute.buffer());
}

std::string NavigationManager::ToBaseRelativePath(std::string_view uri) const {
  std::string_view base = BaseUri();
  // With a base ending in "/app/", an address ending in "/app/settings?view=1" gives
  // "settings?view=1": the query stays in the result.
  if (uri.starts_with(base)) return std::string(uri.substr(base.size()));
  // The base without its final slash is the app's root too.
  if (uri == base.substr(0, base.size() - 1)) return {};
  throw std::invalid_argument("The address is outside the app: " + std::string(uri));
}

}  // namespace cantivale::platform
