/*
 * Parses a selector into compounds and tests them against the nodes of a DomSnapshot. The
 * constructor drives a Parser over the text from left to right and stores one compound for each
 * space-separated part. Matching runs the other way: the last compound must fit the node itself,
 * then the earlier ones are sought among its ancestors. Text outside the subset throws while
 * parsing, so matching works on complete compounds.
 */
#include "platform/testing/css_selector.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace cantivale::platform {

namespace {

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A cursor over the selector text. It holds only a view, so the text must outlive it, and Peek()
// may be called only when AtEnd() is false.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek() const { return text_[position_]; }
  void Skip() { ++position_; }

  void SkipSpaces() {
    while (!AtEnd() && Peek() == ' ') Skip();
  }

  std::string Identifier() {
    auto start = position_;
    while (!AtEnd() && IsIdentifierChar(Peek())) Skip();
    // An empty name is an error, which rejects "." or "[]" instead of storing a test without a
    // name.
    if (start == position_) Fail();
    return std::string(text_.substr(start, position_ - start));
  }

  // After '=': a quoted or a bare value, up to ']'.
  std::string Value() {
    if (!AtEnd() && (Peek() == '"' || Peek() == '\'')) {
      char quote = Peek();
      Skip();
      // The search is for the same quote character, so a quoted value may contain ']' or the other
      // kind of quote. There are no escapes.
      auto end = text_.find(quote, position_);
      if (end == std::string_view::npos) Fail();
      auto value = text_.substr(position_, end - position_);
      position_ = end + 1;
      return std::string(value);
    }
    auto end = text_.find(']', position_);
    if (end == std::string_view::npos) Fail();
    auto value = text_.substr(position_, end - position_);
    // Stops on the ']' and leaves it for Expect(). For [aria-pressed=true] the value is "true";
    // spaces before the bracket would belong to it.
    position_ = end;
    return std::string(value);
  }

  void Expect(char c) {
    if (AtEnd() || Peek() != c) Fail();
    Skip();
  }

  [[noreturn]] void Fail() const { throw std::invalid_argument("Unsupported selector: " + std::string(text_)); }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// Compares whole words of the class attribute: "row" is found in "row active" but not in
// "row-active".
bool HasClass(const std::string& class_list, const std::string& name) {
  std::istringstream classes(class_list);
  std::string item;
  while (classes >> item) {
    if (item == name) return true;
  }
  return false;
}

}  // namespace

CssSelector::CssSelector(std::string_view text) {
  Parser parser(text);
  parser.SkipSpaces();
  while (!parser.AtEnd()) {
    Compound compound;
    if (IsIdentifierChar(parser.Peek())) compound.Tag = parser.Identifier();
    // A compound runs up to the next space. "button.row[disabled]" gives the tag "button", the
    // class "row" and one attribute test without a value.
    while (!parser.AtEnd() && parser.Peek() != ' ') {
      if (parser.Peek() == '.') {
        parser.Skip();
        compound.Classes.push_back(parser.Identifier());
      } else if (parser.Peek() == '[') {
        parser.Skip();
        AttributeTest test{parser.Identifier(), std::nullopt};
        if (!parser.AtEnd() && parser.Peek() == '=') {
          parser.Skip();
          test.Value = parser.Value();
        }
        parser.Expect(']');
        compound.Attributes.push_back(std::move(test));
      } else {
        // Combinators such as '>', as well as '*', '#', ':' and ',', end here. Each pass therefore
        // consumes text or throws, and no stored compound is empty.
        parser.Fail();
      }
    }
    compounds_.push_back(std::move(compound));
    parser.SkipSpaces();
  }
  if (compounds_.empty()) parser.Fail();
}

bool CssSelector::Matches(const Compound& compound, const DomNode& node) {
  // Text nodes and the document root never match, not even a compound that names no tag.
  if (node.Tag.empty() || node.Tag == "#document") return false;
  if (!compound.Tag.empty() && compound.Tag != node.Tag) return false;
  auto attribute = [&node](const std::string& name) -> const std::string* {
    for (const auto& [key, value] : node.Attributes) {
      if (key == name) return &value;
    }
    return nullptr;
  };
  for (const auto& name : compound.Classes) {
    const auto* classes = attribute("class");
    if (classes == nullptr || !HasClass(*classes, name)) return false;
  }
  return std::all_of(compound.Attributes.begin(), compound.Attributes.end(), [&](const AttributeTest& test) {
    const auto* value = attribute(test.Name);
    // Without a value in the selector the attribute's presence is enough; an empty value in the
    // selector requires an empty attribute.
    return value != nullptr && (!test.Value || *value == *test.Value);
  });
}

bool CssSelector::Matches(const DomSnapshot& dom, int index) const {
  auto at = [&dom](int i) -> const DomNode& { return dom.Nodes[static_cast<std::size_t>(i)]; };
  if (!Matches(compounds_.back(), at(index))) return false;
  // Each earlier compound must match some ancestor, nearest first.
  int ancestor = at(index).Parent;
  for (auto compound = compounds_.rbegin() + 1; compound != compounds_.rend(); ++compound) {
    while (ancestor >= 0 && !Matches(*compound, at(ancestor))) ancestor = at(ancestor).Parent;
    if (ancestor < 0) return false;
    // Moves above the matched node so that one ancestor cannot serve two compounds: "div div
    // button" needs two nested divs. Taking the nearest match leaves the most ancestors for the
    // rest, so no backtracking is needed.
    ancestor = at(ancestor).Parent;
  }
  return true;
}

}  // namespace cantivale::platform
