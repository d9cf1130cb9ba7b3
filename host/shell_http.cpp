/*
 * Answers one HTTP request for the shell. The method is checked first, then the target is parsed,
 * and the path's prefix decides between a stored file, the shell page and an asset. Every answer,
 * errors included, is built on Respond, which sets the security headers, the caching rule and
 * whether the connection stays open. Text and file answers have different body types, so the
 * result is a variant that KeepsAlive visits.
 */
#include "host/shell_http.hpp"

#include <iostream>

#include <boost/url/parse.hpp>

namespace cantivale::host {

namespace http = boost::beast::http;

namespace {

// The shell's app files may change between page loads while developing; a
// stored file's address changes with its content, so it never needs asking again.
constexpr std::string_view kAskAgain = "no-cache";
// 31,536,000 seconds are 365 days of 86,400 seconds; private keeps shared caches from storing the
// file.
constexpr std::string_view kKeep = "private, max-age=31536000, immutable";

// The headers common to all answers; the caller still has to set the body and its length. The
// version comes first because keep_alive depends on it when it writes the Connection header.
template <class Body>
http::response<Body> Respond(const ShellRequest& request, http::status status, std::string_view content_type,
                             std::string_view cache_control, std::string_view content_security_policy) {
  http::response<Body> response(status, request.version());
  response.set(http::field::content_type, content_type);
  response.set("Content-Security-Policy", content_security_policy);
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set(http::field::cache_control, cache_control);
  response.keep_alive(request.keep_alive());
  return response;
}

ShellResponse RespondWithText(const ShellRequest& request, http::status status, std::string body,
                              std::string_view content_type, std::string_view content_security_policy) {
  auto response = Respond<http::string_body>(request, status, content_type, kAskAgain, content_security_policy);
  // Taken before the body is moved away. A HEAD request gets no body but the same Content-Length
  // as a GET.
  const std::size_t size = body.size();
  if (request.method() != http::verb::head) response.body() = std::move(body);
  response.content_length(size);
  return response;
}

ShellResponse RespondWithMessage(const ShellRequest& request, http::status status, std::string_view text,
                                 std::string_view content_security_policy) {
  return RespondWithText(request, status, std::string(text) + "\n", "text/plain; charset=utf-8",
                         content_security_policy);
}

ShellResponse RespondWithFile(const ShellRequest& request, http::file_body::value_type body,
                              std::string_view content_type, std::string_view cache_control,
                              std::string_view content_security_policy) {
  // For HEAD the open file serves only to tell its size; an empty text body makes sure that no
  // content follows the headers.
  if (request.method() == http::verb::head) {
    auto response =
        Respond<http::string_body>(request, http::status::ok, content_type, cache_control, content_security_policy);
    response.content_length(body.size());
    return response;
  }
  auto response =
      Respond<http::file_body>(request, http::status::ok, content_type, cache_control, content_security_policy);
  response.body() = std::move(body);
  // Takes Content-Length from the body, so the file must be in place by now.
  response.prepare_payload();
  return response;
}

ShellResponse RespondWithAsset(const ShellRequest& request, const ShellAsset& asset,
                               std::string_view content_security_policy) {
  http::file_body::value_type body;
  boost::beast::error_code error;
  body.open(asset.File.c_str(), boost::beast::file_mode::scan, error);
  // The file was there when ShellAssets was built, so failing to open it now is the server's
  // error, answered with 500 rather than 404.
  if (error) {
    std::clog << "app-host: cannot read " << asset.File.string() << ", there at the start\n";
    return RespondWithMessage(request, http::status::internal_server_error, "Asset missing", content_security_policy);
  }
  return RespondWithFile(request, std::move(body), asset.ContentType, kAskAgain, content_security_policy);
}

}  // namespace

// The origin must contain a colon, or substr throws. For the scheme "http" the colon is at
// position 4, and everything from there on, host and port included, is put after "ws". The
// socket's origin is listed by itself because not every browser lets 'self' cover WebSocket
// addresses.
std::string ContentSecurityPolicy(std::string_view origin) {
  std::string socket_origin = "ws" + std::string(origin.substr(origin.find(':')));
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data:; media-src 'self' https:; font-src 'self'; connect-src 'self' " +
         socket_origin + "; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

ShellResponse RespondToShellRequest(const ShellRequest& request, const ShellAssets& assets,
                                    std::string_view content_security_policy) {
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    auto response =
        RespondWithMessage(request, http::status::method_not_allowed, "Method not allowed", content_security_policy);
    // Relies on RespondWithMessage giving the text alternative; std::get would throw for another
    // one. HTTP requires the Allow header with a 405.
    std::get<ShellTextResponse>(response).set(http::field::allow, "GET, HEAD");
    return response;
  }
  // Accepts a path with an optional query, not a full address with scheme and host.
  auto target = boost::urls::parse_origin_form(request.target());
  if (!target) return RespondWithMessage(request, http::status::bad_request, "Bad request", content_security_policy);
  // The query is left out and percent escapes stay as they are: "/_shell/shell.js?v=2" finds the
  // script, while "/_shell/shell%2Ejs" does not.
  const std::string_view path = target->encoded_path();
  // Has to come before the next test, which answers paths outside kAssetPrefix with the page.
  if (path.starts_with(kStoredFilePrefix)) {
    auto stored = assets.Stored().Open(path);
    if (!stored) return RespondWithMessage(request, http::status::not_found, "Not found", content_security_policy);
    return RespondWithFile(request, std::move(stored->Body), stored->ContentType, kKeep, content_security_policy);
  }
  // An unknown address such as "/orders/7" gets the page with status 200, not a 404, so that
  // reloading or opening any address of the app loads the shell.
  if (!path.starts_with(kAssetPrefix)) {
    return RespondWithText(request, http::status::ok, assets.Page(), "text/html; charset=utf-8",
                           content_security_policy);
  }
  const ShellAsset* asset = assets.Find(path);
  if (asset == nullptr)
    return RespondWithMessage(request, http::status::not_found, "Not found", content_security_policy);
  return RespondWithAsset(request, *asset, content_security_policy);
}

bool KeepsAlive(const ShellResponse& response) {
  return std::visit([](const auto& message) { return message.keep_alive(); }, response);
}

}  // namespace cantivale::host
