// The answers of the HTTP server to plain (non-WebSocket) requests: the shell
// page for every address of the app, the allow-listed assets, and errors,
// each with the security headers of the shell.
//
//   auto response = RespondToShellRequest(request, assets, ContentSecurityPolicy(origin));
#pragma once

#include <string>
#include <string_view>

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "host/shell_assets.hpp"

namespace cantivale::host {

using ShellRequest = boost::beast::http::request<boost::beast::http::empty_body>;
using ShellResponse = boost::beast::http::response<boost::beast::http::string_body>;

// No inline script, every resource from the page's own origin, the socket
// only to the page's own origin.
std::string ContentSecurityPolicy(std::string_view origin);

ShellResponse RespondToShellRequest(const ShellRequest& request, const ShellAssets& assets,
                                    std::string_view content_security_policy);

}  // namespace cantivale::host
