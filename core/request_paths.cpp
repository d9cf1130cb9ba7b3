/*
 * Builds a request path by appending to a fixed prefix, percent-encoding each variable part so
 * that a slash or question mark inside it adds no syntax.
 */
#include "core/request_paths.hpp"

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace cantivale::core {
namespace {

constexpr std::string_view kResolutionsPrefix = "/api/v1/resolutions/";
constexpr std::string_view kServiceParameter = "?service=";

std::string EscapeDataString(std::string_view text) {
  return boost::urls::encode(text, boost::urls::unreserved_chars);
}

}  // namespace

std::string RequestPaths::ResolvePath(std::string_view key, const Text& serviceKey) {
  std::string path(kResolutionsPrefix);
  path += EscapeDataString(key);
  // A service key that is present but empty still appends the parameter, with nothing after the
  // equals sign.
  if (serviceKey) {
    path += kServiceParameter;
    path += EscapeDataString(*serviceKey);
  }
  return path;
}

}  // namespace cantivale::core
