/*
 * Turns a page's JSON text into typed messages and app-host's messages into JSON text. Reading
 * goes in two steps: ParsePageMessage parses the text and chooses by the member t, then a reader
 * for that type checks the other members and copies them out. A missing or wrongly typed required
 * member refuses the whole message, so a caller gets a complete message or nothing. Members that
 * no reader asks for are ignored. The writers build a JSON object and serialize it, which also
 * escapes quotes and control characters in texts. No state is kept between calls.
 */
#include "host/page_message.hpp"

#include <algorithm>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace cantivale::host {

namespace json = boost::json;

namespace {

// Null stands for both a missing member and one that is not a string, so callers need a single
// check. The pointer leads into object, which is why the readers copy the text into their result.
const json::string* StringMember(const json::object& object, std::string_view name) {
  const json::value* member = object.if_contains(name);
  return member == nullptr ? nullptr : member->if_string();
}

// Checks the form only: "0" and "007" pass, while an empty text, "-1" and "4a" do not. Twenty
// digits are enough for the largest 64-bit number, 18446744073709551615.
bool IsHandlerId(std::string_view text) {
  return !text.empty() && text.size() <= 20 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An address inside the app: a path from the root, never a scheme or another
// host ("//host" and "/\host" are read as other hosts by browsers).
bool IsAppAddress(std::string_view address) {
  // Control characters are refused because browsers drop tabs and line breaks from an address,
  // which would turn a slash, a tab and "/host" into "//host". The cast matters where char is
  // signed: without it, the bytes of non-ASCII UTF-8 text would be negative and count as below
  // 0x20.
  return address.starts_with('/') && !address.starts_with("//") && !address.starts_with("/\\") &&
         std::none_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::optional<PageMessage> ParseEvent(const json::object& object) {
  const json::string* handler = StringMember(object, "handler");
  const json::string* event = StringMember(object, "event");
  const json::value* value = object.if_contains("value");
  if (handler == nullptr || event == nullptr || !IsHandlerId(*handler)) return std::nullopt;
  // A missing or null value is accepted and becomes an empty string below; a number, bool, array
  // or object refuses the event.
  if (value != nullptr && !value->is_string() && !value->is_null()) return std::nullopt;
  return PageEvent{std::string(*handler), std::string(*event),
                   value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string()};
}

std::optional<PageMessage> ParseLocation(const json::object& object) {
  const json::string* address = StringMember(object, "url");
  const json::value* link = object.if_contains("link");
  if (address == nullptr || !IsAppAddress(*address) || link == nullptr || !link->is_bool()) return std::nullopt;
  return PageLocation{std::string(*address), link->get_bool()};
}

std::optional<std::uint64_t> WholeNumberMember(const json::object& object, std::string_view name) {
  const json::value* member = object.if_contains(name);
  if (member == nullptr || !member->is_number()) return std::nullopt;
  boost::system::error_code error;
  // With an error code, a number that does not fit exactly is reported instead of thrown: 7 and
  // 7.0 both give 7, while -1 and 7.5 give nothing.
  const auto number = member->to_number<std::uint64_t>(error);
  if (error) return std::nullopt;
  return number;
}

std::optional<PageMessage> ParseReply(const json::object& object) {
  const auto call_id = WholeNumberMember(object, "id");
  const json::value* ok = object.if_contains("ok");
  if (!call_id || ok == nullptr || !ok->is_bool()) return std::nullopt;
  PageReply reply{*call_id, ok->get_bool(), {}, {}};
  if (reply.Succeeded) {
    // A success may come without a value, which leaves Value as JSON null. A failure, in contrast,
    // must carry its error text.
    if (const json::value* value = object.if_contains("value")) reply.Value = *value;
  } else {
    const json::string* message = StringMember(object, "error");
    if (message == nullptr) return std::nullopt;
    reply.Error = std::string(*message);
  }
  return reply;
}

std::optional<PageMessage> ParseNativeEvent(const json::object& object) {
  using Kind = PageNativeEvent::Kind;
  const auto layer = WholeNumberMember(object, "id");
  const json::string* event = StringMember(object, "event");
  if (!layer || event == nullptr) return std::nullopt;
  if (*event == "shown") return PageNativeEvent{*layer, Kind::Shown};
  if (*event == "back") return PageNativeEvent{*layer, Kind::Back};
  if (*event == "hidden") return PageNativeEvent{*layer, Kind::Hidden};
  // A click without a usable button number matches no later name and so ends at the final return,
  // refused. A torch event without a bool is refused the same way.
  if (*event == "click") {
    if (auto button = WholeNumberMember(object, "button")) return PageNativeEvent{*layer, Kind::Click, *button};
  }
  if (*event == "torch") {
    const json::value* available = object.if_contains("available");
    if (available != nullptr && available->is_bool()) {
      // The initializer goes by position, so the 0 fills Button to reach Available.
      return PageNativeEvent{*layer, Kind::Torch, 0, available->get_bool()};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PageMessage> ParsePageMessage(std::string_view text) {
  boost::system::error_code error;
  // This overload reports malformed text through error, including extra text after the first JSON
  // value.
  json::value parsed = json::parse(text, error);
  if (error || !parsed.is_object()) return std::nullopt;
  // The object is part of parsed, so it lasts only until this function returns; results must own
  // their data.
  const json::object& object = parsed.get_object();
  const json::string* type = StringMember(object, "t");
  if (type == nullptr) return std::nullopt;
  if (*type == "event") return ParseEvent(object);
  if (*type == "location") return ParseLocation(object);
  if (*type == "reply") return ParseReply(object);
  if (*type == "resumed") return PageResumed{};
  if (*type == "adclosed") return PageInterstitialClosed{};
  if (*type == "native") return ParseNativeEvent(object);
  if (*type == "capabilities") {
    const json::value* capture = object.if_contains("capture");
    if (capture != nullptr && capture->is_bool()) return PageCapabilities{capture->get_bool()};
  }
  if (*type == "resync") return PageResync{};
  if (*type == "rendered") {
    if (auto version = WholeNumberMember(object, "version")) return PageRendered{*version};
  }
  return std::nullopt;
}

std::string EditsMessage(std::uint64_t version, std::uint64_t base, const platform::RenderUpdate& update) {
  json::array attributes;
  attributes.reserve(update.Attributes.size());
  for (const auto& edit : update.Attributes) {
    // An edit without a value is sent as null, which stays distinct from an empty string.
    json::value value = edit.Value ? json::value(*edit.Value) : json::value(nullptr);
    attributes.push_back(json::array{edit.Element, edit.Name, std::move(value)});
  }
  json::array children;
  children.reserve(update.Children.size());
  for (const auto& edit : update.Children) {
    json::array items;
    items.reserve(edit.Children.size());
    for (const auto& item : edit.Children) {
      // Each item goes in bare, with nothing to say which alternative of the variant it was; the
      // page has only the JSON type to go by.
      std::visit([&items](const auto& content) { items.emplace_back(content); }, item);
    }
    children.push_back(json::array{edit.Element, std::move(items)});
  }
  return json::serialize(json::object{{"t", "edits"},
                                      {"version", version},
                                      {"base", base},
                                      {"attrs", std::move(attributes)},
                                      {"children", std::move(children)}});
}

std::string NavigateMessage(std::string_view address, bool replace) {
  return json::serialize(json::object{{"t", "navigate"}, {"url", address}, {"replace", replace}});
}

std::string RestoreMessage() { return json::serialize(json::object{{"t", "restore"}}); }

std::string BannerMessage(bool visible, std::string_view label) {
  return json::serialize(json::object{{"t", "banner"}, {"visible", visible}, {"label", label}});
}

std::string InterstitialMessage(bool visible, std::string_view label) {
  return json::serialize(json::object{{"t", "interstitial"}, {"visible", visible}, {"label", label}});
}

std::string CallMessage(std::uint64_t call_id, std::string_view function, const json::array& arguments) {
  return json::serialize(json::object{{"t", "call"}, {"id", call_id}, {"fn", function}, {"args", arguments}});
}

}  // namespace cantivale::host
