#include "host/shell_http.hpp"

#include <iostream>
#include <optional>

#include <boost/url/parse.hpp>

#include "platform/native/atomic_file.hpp"

namespace cantivale::host {

namespace http = boost::beast::http;

namespace {

ShellResponse Respond(const ShellRequest& request, http::status status, std::string body,
                      std::string_view content_type, std::string_view content_security_policy) {
  ShellResponse response(status, request.version());
  response.set(http::field::content_type, content_type);
  response.set("Content-Security-Policy", content_security_policy);
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set(http::field::cache_control, "no-cache");
  response.keep_alive(request.keep_alive());
  response.body() = request.method() == http::verb::head ? std::string() : std::move(body);
  response.prepare_payload();
  if (request.method() == http::verb::head) response.content_length(body.size());
  return response;
}

ShellResponse RespondWithText(const ShellRequest& request, http::status status, std::string_view text,
                              std::string_view content_security_policy) {
  return Respond(request, status, std::string(text) + "\n", "text/plain; charset=utf-8", content_security_policy);
}

}  // namespace

std::string ContentSecurityPolicy(std::string_view origin) {
  std::string socket_origin = "ws" + std::string(origin.substr(origin.find(':')));
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data:; media-src 'self' https:; font-src 'self'; connect-src 'self' " +
         socket_origin + "; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

ShellResponse RespondToShellRequest(const ShellRequest& request, const ShellAssets& assets,
                                    std::string_view content_security_policy) {
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    auto response = RespondWithText(request, http::status::method_not_allowed, "Method not allowed",
                                    content_security_policy);
    response.set(http::field::allow, "GET, HEAD");
    return response;
  }
  auto target = boost::urls::parse_origin_form(request.target());
  if (!target) return RespondWithText(request, http::status::bad_request, "Bad request", content_security_policy);
  const std::string_view path = target->encoded_path();
  const bool is_asset_path = path.starts_with(kAssetPrefix);
  const ShellAsset* asset = is_asset_path ? assets.Find(path) : &assets.Page();
  if (asset == nullptr) return RespondWithText(request, http::status::not_found, "Not found", content_security_policy);
  auto body = platform::ReadWholeFile(asset->File);
  if (!body) {
    std::clog << "app-host: cannot read " << asset->File.string() << " (run npm ci in the repository?)\n";
    return RespondWithText(request, http::status::internal_server_error, "Asset missing", content_security_policy);
  }
  return Respond(request, http::status::ok, std::move(*body), asset->ContentType, content_security_policy);
}

}  // namespace cantivale::host
