// Writes a render tree as HTML for the browser host. Text and attribute values
// are escaped; fixed markup is written as it stands; child components leave
// no markup of their own. Element event handlers and flags become attributes
// that the host's script reads. In a page, an element with an id (see
// RenderDiff) carries it, so that later edits can address it:
//
//   <button data-on-click="17" data-stop-click data-prevent-click data-n="4">..</button>
//   <input data-on-input="18" data-on-change="19" data-key="row-2" data-n="5">
//
// Void elements (input, img, br, ...) get no end tag. A page that goes into a
// JSON message is written escaped for the JSON string at the same time, so
// the markup is gone over once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/event_kind.hpp"
#include "platform/runtime/render_tree.hpp"

namespace cantivale::platform {

class HtmlWriter {
 public:
  // Without element ids: the markup alone.
  static std::string Write(const NodeList& nodes);
  // With element ids, for a page that applies later edits.
  static std::string WritePage(const NodeList& nodes);
  // Appends WritePage(nodes) escaped as the characters of a JSON string, without its quotes.
  static void AppendPageAsJsonText(std::string& out, const NodeList& nodes);
  // Appends one node (an element with everything below it) to out, with ids.
  static void Append(std::string& out, const Node& node);

  // The attributes that carry an element's handler id and flags for kind.
  static std::string_view HandlerAttribute(EventKind kind);
  static std::string_view StopAttribute(EventKind kind);
  static std::string_view PreventAttribute(EventKind kind);

 private:
  // What each byte is written as, empty for a byte written as it is.
  using Escapes = std::array<std::string_view, 256>;

  HtmlWriter(std::string& out, bool with_ids, bool in_json);

  void WriteNodes(const NodeList& nodes);
  void WriteNode(const Node& node);
  void WriteElement(const ElementNode& element);
  void WriteAttribute(std::string_view name, std::string_view value);
  void WriteNumberAttribute(std::string_view name, std::uint64_t value);
  void WriteWith(std::string_view text, const Escapes& escapes);

  std::string& out_;
  bool with_ids_;
  // Markup as it stands, data escaped, and the quote around attribute values.
  const Escapes& markup_;
  const Escapes& data_;
  std::string_view quote_;
};

}  // namespace cantivale::platform
