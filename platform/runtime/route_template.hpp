// One route's address pattern: literal segments and {name} segments that take
// any one non-empty segment. Literals match ignoring ASCII case.
//
//   RouteTemplate route("/game/{mode}");
//   route.Match({"game", "solo"});   // {{"mode", "solo"}}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/route_values.hpp"

namespace cantivale::platform {

class RouteTemplate {
 public:
  // std::invalid_argument for an empty or unclosed {name}.
  explicit RouteTemplate(std::string_view text);

  // The {name} values when the decoded path segments match.
  std::optional<RouteValues::Pairs> Match(const std::vector<std::string>& segments) const;

 private:
  struct Part {
    std::string Text;  // the literal, or the parameter's name
    bool IsParameter;
  };
  std::vector<Part> parts_;
};

}  // namespace cantivale::platform
