// Writes a render tree as HTML for the browser host. Text and attribute values
// are escaped; fixed markup is written as it stands; child components leave
// no markup of their own. Element event handlers and flags become attributes
// that the host's script reads:
//
//   <button data-on-click="17" data-stop-click data-prevent-click>..</button>
//   <input data-on-input="18" data-on-change="19" data-key="row-2">
//
// Void elements (input, img, br, ...) get no end tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/render_tree.hpp"

namespace cantivale::platform {

class HtmlWriter {
 public:
  static std::string Write(const std::vector<Node>& nodes);

 private:
  explicit HtmlWriter(std::string& out) : out_(out) {}

  void WriteNodes(const std::vector<Node>& nodes);
  void WriteElement(const ElementNode& element);
  void WriteAttribute(std::string_view name, std::string_view value);
  void WriteFlag(std::string_view prefix, std::string_view event);
  void WriteEscaped(std::string_view text);

  std::string& out_;
};

}  // namespace cantivale::platform
