// Any request app-host may receive, read as its server reads it: no crash,
// and a WebSocket upgrade is accepted only for the socket's path with
// exactly one run secret, from the app's own origin.
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/url/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "host/upgrade_check.hpp"

namespace {

namespace http = boost::beast::http;

const std::string kOrigin = "http://127.0.0.1:8123";
const std::string kSecret(64, 'c');

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  http::request_parser<http::empty_body> parser;
  parser.header_limit(8 * 1024);
  parser.eager(true);
  boost::beast::error_code error;
  parser.put(boost::asio::buffer(data, size), error);
  if (error || !parser.is_header_done()) return 0;
  const auto& request = parser.get();
  if (!boost::beast::websocket::is_upgrade(request)) return 0;

  const std::string_view target = request.target();
  const std::string_view origin = request[http::field::origin];
  for (std::string_view path : {cantivale::host::kSocketPath, cantivale::host::kCameraSocketPath}) {
    const cantivale::host::UpgradeCheck check(kOrigin, kSecret, path);
    if (check.Verdict(target, origin) != cantivale::host::UpgradeVerdict::Accepted) continue;
    FUZZ_CHECK(origin == kOrigin, "only the app's own origin");
    const auto url = boost::urls::parse_origin_form(target);
    FUZZ_CHECK(url && url->path() == path, "only the socket's path");
    std::size_t secrets = 0;
    for (const auto& param : url->params()) {
      if (param.key == "s") {
        ++secrets;
        FUZZ_CHECK(param.has_value && param.value == kSecret, "only with the run secret");
      }
    }
    FUZZ_CHECK(secrets == 1, "exactly one secret");
  }
  return 0;
}
