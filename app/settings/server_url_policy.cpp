/*
 * Decides by parsing the address, then by scheme; plain http also has to name a loopback host.
 */
#include "app/settings/server_url_policy.hpp"

#include <boost/url/parse.hpp>

#include "core/text.hpp"

namespace cantivale::app {

namespace {

bool IsLoopbackHost(const boost::urls::url_view& url) {
  switch (url.host_type()) {
    case boost::urls::host_type::ipv4:
      return url.host_ipv4_address().is_loopback();
    case boost::urls::host_type::ipv6:
      return url.host_ipv6_address().is_loopback();
    case boost::urls::host_type::name:
      return core::EqualsOrdinalIgnoreCase(url.host_name(), "localhost");
    default:
      return false;
  }
}

}  // namespace

bool ServerUrlPolicy::IsAllowed(std::string_view url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed || !parsed->has_authority() || parsed->encoded_host().empty()) return false;
  switch (parsed->scheme_id()) {
    case boost::urls::scheme::https:
      return true;
    case boost::urls::scheme::http:
      return IsLoopbackHost(*parsed);
    default:
      return false;
  }
}

}  // namespace cantivale::app
