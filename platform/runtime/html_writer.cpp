/*
 * Turns a rendered node tree into HTML text, appended to one string in a single depth-first pass.
 * The static entry points differ in what they append to and in two switches: whether element ids
 * are written and whether the text lies inside a JSON string. The constructor turns the second
 * switch into a pair of escape tables and a quote, so the writing methods never test for JSON
 * themselves. WriteNode picks the table by node kind, and a component stands for the nodes its
 * instance rendered.
 */
#include "platform/runtime/html_writer.hpp"

#include <algorithm>
#include <charconv>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_update.hpp"

namespace cantivale::platform {

namespace {

constexpr std::array<std::string_view, 13> kVoidElements = {"area",  "base", "br",   "col",    "embed", "hr", "img",
                                                            "input", "link", "meta", "source", "track", "wbr"};

constexpr std::array<EventKind, 3> kEvents = {EventKind::Click, EventKind::Input, EventKind::Change};
// Indexed by the EventKind value, as are the stop and prevent tables below, so all three must keep
// the enum's order.
constexpr std::array<std::string_view, 3> kHandlerAttributes = {"data-on-click", "data-on-input", "data-on-change"};
constexpr std::array<std::string_view, 3> kStopAttributes = {"data-stop-click", "data-stop-input",
                                                             "data-stop-change"};
constexpr std::array<std::string_view, 3> kPreventAttributes = {"data-prevent-click", "data-prevent-input",
                                                                "data-prevent-change"};

bool IsVoid(std::string_view tag) {
  return std::find(kVoidElements.begin(), kVoidElements.end(), tag) != kVoidElements.end();
}

// JSON's escapes for the control characters: the short ones, else \u00XX.
struct ControlEscapes {
  std::array<std::array<char, 6>, 32> text{};
  std::array<std::size_t, 32> size{};
};

constexpr ControlEscapes MakeControlEscapes() {
  constexpr std::string_view kHex = "0123456789abcdef";
  ControlEscapes escapes;
  for (std::size_t c = 0; c < 32; ++c) {
    escapes.text[c] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    escapes.size[c] = 6;
  }
  for (auto [c, letter] : {std::pair{'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}}) {
    // The four unused chars become zero; the size of 2 keeps them out of the output.
    escapes.text[static_cast<std::size_t>(c)] = {'\\', letter};
    escapes.size[static_cast<std::size_t>(c)] = 2;
  }
  return escapes;
}

// Needs static storage, because the JSON tables below hold views into its text arrays.
constexpr ControlEscapes kControlEscapes = MakeControlEscapes();

// Escapes for data in HTML (the entities) and for anything inside a JSON string.
constexpr std::array<std::string_view, 256> MakeEscapes(bool html, bool json) {
  // An empty entry means the byte is copied unchanged. Bytes from 128 up never get an entry, so
  // UTF-8 sequences pass through whole.
  std::array<std::string_view, 256> escapes{};
  if (json) {
    for (std::size_t c = 0; c < 32; ++c) escapes[c] = {kControlEscapes.text[c].data(), kControlEscapes.size[c]};
    escapes['"'] = "\\\"";
    escapes['\\'] = "\\\\";
  }
  // Must come after the JSON step: with both flags the double quote ends up as its HTML entity,
  // which needs no JSON escape, while the backslash keeps its JSON one.
  if (html) {
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['"'] = "&quot;";
    escapes['\''] = "&#39;";
  }
  return escapes;
}

constexpr std::array<std::string_view, 256> kAsItStands = MakeEscapes(false, false);
constexpr std::array<std::string_view, 256> kHtmlData = MakeEscapes(true, false);
constexpr std::array<std::string_view, 256> kJsonMarkup = MakeEscapes(false, true);
constexpr std::array<std::string_view, 256> kJsonData = MakeEscapes(true, true);

}  // namespace

// Inside JSON an attribute's quote is written as backslash and quote, so it does not end the JSON
// string and parses back to a plain quote.
HtmlWriter::HtmlWriter(std::string& out, bool with_ids, bool in_json)
    : out_(out),
      with_ids_(with_ids),
      markup_(in_json ? kJsonMarkup : kAsItStands),
      data_(in_json ? kJsonData : kHtmlData),
      quote_(in_json ? "\\\"" : "\"") {}

std::string_view HtmlWriter::HandlerAttribute(EventKind kind) {
  return kHandlerAttributes[static_cast<std::size_t>(kind)];
}

std::string_view HtmlWriter::StopAttribute(EventKind kind) { return kStopAttributes[static_cast<std::size_t>(kind)]; }

std::string_view HtmlWriter::PreventAttribute(EventKind kind) {
  return kPreventAttributes[static_cast<std::size_t>(kind)];
}

std::string HtmlWriter::Write(const NodeList& nodes) {
  std::string out;
  HtmlWriter(out, false, false).WriteNodes(nodes);
  return out;
}

std::string HtmlWriter::WritePage(const NodeList& nodes) {
  std::string out;
  HtmlWriter(out, true, false).WriteNodes(nodes);
  return out;
}

// Appends only the string's contents; the enclosing JSON quotes are left to the caller.
void HtmlWriter::AppendPageAsJsonText(std::string& out, const NodeList& nodes) {
  HtmlWriter(out, true, true).WriteNodes(nodes);
}

void HtmlWriter::Append(std::string& out, const Node& node) { HtmlWriter(out, true, false).WriteNode(node); }

void HtmlWriter::WriteNodes(const NodeList& nodes) {
  for (const auto& node : nodes) WriteNode(node);
}

void HtmlWriter::WriteNode(const Node& node) {
  if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
    WriteElement(*element);
  } else if (const auto* text = std::get_if<TextNode>(&node.Content)) {
    WriteWith(text->Text, data_);
  } else if (const auto* markup = std::get_if<MarkupNode>(&node.Content)) {
    // Markup gets no HTML escaping, so its tags take effect; only the JSON escapes apply, and only
    // inside JSON.
    WriteWith(markup->Markup, markup_);
  } else {
    // A component adds no element of its own to the output. Instance must not be null here.
    WriteNodes(std::get<ComponentNode>(node.Content).Instance->RenderedNodes());
  }
}

// Tag and attribute names are fixed names (FixedName), which need no escaping anywhere.
void HtmlWriter::WriteElement(const ElementNode& element) {
  out_ += '<';
  out_ += element.Tag;
  for (const auto& attribute : element.Attributes) WriteAttribute(attribute.Name, attribute.Value);
  for (const auto& binding : element.Events) WriteNumberAttribute(HandlerAttribute(binding.Kind), binding.HandlerId);
  for (auto kind : kEvents) {
    if (element.Stops(kind)) {
      out_ += ' ';
      out_ += StopAttribute(kind);
    }
    if (element.Prevents(kind)) {
      out_ += ' ';
      out_ += PreventAttribute(kind);
    }
  }
  if (!element.Key.empty()) WriteAttribute("data-key", element.Key);
  // An element whose id is 0 gets no id attribute, even when ids are on.
  if (with_ids_ && element.Id != 0) WriteNumberAttribute(kElementIdAttribute, element.Id);
  out_ += '>';
  // Void elements have no end tag, so any children would be skipped too.
  if (IsVoid(element.Tag)) return;
  WriteNodes(element.Children);
  out_ += "</";
  out_ += element.Tag;
  out_ += '>';
}

void HtmlWriter::WriteAttribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += '=';
  out_ += quote_;
  WriteWith(value, data_);
  out_ += quote_;
}

void HtmlWriter::WriteNumberAttribute(std::string_view name, std::uint64_t value) {
  // Twenty digits hold the largest 64-bit value, 18446744073709551615, so to_chars cannot run out
  // of room and its error code is not checked.
  char digits[20];
  auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out_ += ' ';
  out_ += name;
  out_ += '=';
  out_ += quote_;
  out_.append(digits, end);
  out_ += quote_;
}

// Copies the runs between bytes that need escaping at once; most text has none.
void HtmlWriter::WriteWith(std::string_view text, const Escapes& escapes) {
  const char* run = text.data();
  const char* const end = run + text.size();
  for (const char* c = run; c != end; ++c) {
    // The cast matters where char is signed: byte 0xC3 would otherwise be a negative index instead
    // of 195.
    const std::string_view escape = escapes[static_cast<unsigned char>(*c)];
    if (escape.empty()) continue;
    // For the data a<b this appends a, then the entity, and moves run to b, which the append after
    // the loop writes.
    out_.append(run, c);
    out_ += escape;
    run = c + 1;
  }
  out_.append(run, end);
}

}  // namespace cantivale::platform
