// The answers of the HTTP server to plain (non-WebSocket) requests: the shell
// page for every address of the app, the assets, the app's stored files, and
// errors, each with the security headers of the shell. Files go out as they
// are read, a piece at a time, never copied whole into memory.
//
//   ShellResponse response = RespondToShellRequest(request, assets, ContentSecurityPolicy(origin));
//   co_await std::visit([&](auto& message) { return http::async_write(stream, message, use_awaitable); }, response);
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "host/shell_assets.hpp"

namespace cantivale::host {

using ShellRequest = boost::beast::http::request<boost::beast::http::empty_body>;
using ShellTextResponse = boost::beast::http::response<boost::beast::http::string_body>;
using ShellFileResponse = boost::beast::http::response<boost::beast::http::file_body>;
using ShellResponse = std::variant<ShellTextResponse, ShellFileResponse>;

// No inline script, every resource from the page's own origin, the socket
// only to the page's own origin.
std::string ContentSecurityPolicy(std::string_view origin);

ShellResponse RespondToShellRequest(const ShellRequest& request, const ShellAssets& assets,
                                    std::string_view content_security_policy);

// Whether the connection stays open after the response.
bool KeepsAlive(const ShellResponse& response);

}  // namespace cantivale::host
