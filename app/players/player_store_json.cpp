/*
 * Converts players and settings to JSON text and back with Boost.JSON. Reading runs in two stages:
 * the text is parsed and its outermost type checked, then small readers pick out the members and
 * throw WrongShape at the first one of the wrong type. The two public readers catch that exception
 * and return nothing, so a caller gets a complete result or none. The member names are spelled out
 * separately for writing and reading and must stay the same on both sides.
 */
#include "app/players/player_store_json.hpp"

#include <limits>
#include <stdexcept>

#include <boost/json.hpp>

namespace cantivale::app {

namespace json = boost::json;

namespace {

// Raised inside the readers for JSON of the wrong shape; never leaves this file.
struct WrongShape : std::runtime_error {
  WrongShape() : std::runtime_error("JSON of the wrong shape") {}
};

const json::object& AsObject(const json::value& value) {
  if (!value.is_object()) throw WrongShape();
  return value.get_object();
}

// A missing member and a JSON null both read as nothing.
const json::value* Member(const json::object& object, std::string_view name) {
  const json::value* member = object.if_contains(name);
  return member == nullptr || member->is_null() ? nullptr : member;
}

// Nothing means missing or null; a value of another type, such as a number, throws instead of
// being converted.
std::optional<std::string> ReadText(const json::object& object, std::string_view name) {
  const json::value* member = Member(object, name);
  if (member == nullptr) return std::nullopt;
  if (!member->is_string()) throw WrongShape();
  return std::string(member->get_string());
}

std::optional<int> ReadInt(const json::object& object, std::string_view name) {
  const json::value* member = Member(object, name);
  if (member == nullptr) return std::nullopt;
  json::error_code error;
  // Converting to 64 bits first lets the range be tested before narrowing: 3000000000 fits here
  // but exceeds a 32-bit int and is refused below.
  auto number = member->to_number<std::int64_t>(error);
  // The conversion accepts a double with an exact integer value, so is_double is tested as well;
  // 10 is read, 10.0 is the wrong shape.
  if (error || member->is_double() || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    throw WrongShape();
  }
  return static_cast<int>(number);
}

core::List<std::string> ReadTags(const json::object& object) {
  const json::value* member = Member(object, "Tags");
  if (member == nullptr) return core::MakeList<std::string>();
  if (!member->is_array()) throw WrongShape();
  std::vector<std::string> tags;
  for (const json::value& tag : member->get_array()) {
    // One entry that is not a string, null included, rejects the whole settings text rather than
    // just that tag.
    if (!tag.is_string()) throw WrongShape();
    tags.emplace_back(tag.get_string());
  }
  return core::MakeList(std::move(tags));
}

SavedPlayer ReadPlayer(const json::value& value) {
  const json::object& object = AsObject(value);
  // A missing or null Id or Name does not reject the player; a missing PhotoFile stays nothing,
  // meaning no photo.
  return SavedPlayer{ReadText(object, "Id").value_or(""), ReadText(object, "Name").value_or(""),
                     ReadText(object, "PhotoFile")};
}

json::value TextValue(const core::Text& text) { return text ? json::value(*text) : json::value(nullptr); }

json::value IntValue(const std::optional<int>& number) {
  return number ? json::value(*number) : json::value(nullptr);
}

// The parsed text, or nothing for text that is not JSON or is the JSON null.
std::optional<json::value> ParseNonNull(std::string_view text) {
  // With an error code the parser reports malformed text here instead of throwing, so the callers
  // need to catch only WrongShape.
  json::error_code error;
  json::value value = json::parse(text, error);
  if (error || value.is_null()) return std::nullopt;
  return value;
}

}  // namespace

std::string PlayersToJson(const std::vector<SavedPlayer>& players) {
  json::array array;
  for (const SavedPlayer& player : players) {
    array.push_back(
        json::object{{"Id", player.Id}, {"Name", player.Name}, {"PhotoFile", TextValue(player.PhotoFile)}});
  }
  return json::serialize(array);
}

std::optional<std::vector<SavedPlayer>> PlayersFromJson(std::string_view text) {
  auto value = ParseNonNull(text);
  if (!value || !value->is_array()) return std::nullopt;
  try {
    std::vector<SavedPlayer> players;
    // A single bad item throws and discards the players already read, so a partly readable list is
    // never returned.
    for (const json::value& item : value->get_array()) players.push_back(ReadPlayer(item));
    return players;
  } catch (const WrongShape&) {
    return std::nullopt;
  }
}

std::string SettingsToJson(const SavedGameSettings& settings) {
  json::array tags;
  // An absent list is written as an empty array, so it comes back from SettingsFromJson as an
  // empty list, not as an absent one.
  if (settings.Tags) {
    for (const std::string& tag : *settings.Tags) tags.emplace_back(tag);
  }
  return json::serialize(json::object{{"YearFrom", IntValue(settings.YearFrom)},
                                      {"YearTo", IntValue(settings.YearTo)},
                                      {"Tags", std::move(tags)},
                                      {"TargetCards", settings.TargetCards},
                                      {"MaxMistakes", settings.MaxMistakes}});
}

std::optional<SavedGameSettings> SettingsFromJson(std::string_view text, const SavedGameSettings& defaults) {
  auto value = ParseNonNull(text);
  if (!value || !value->is_object()) return std::nullopt;
  try {
    const json::object& object = value->get_object();
    // Only the two counts fall back to defaults; a missing year reads as no year whatever defaults
    // holds. With a default of 10 target cards, a text holding just YearFrom 1980 gives 1980, no
    // YearTo, no tags and 10 cards.
    return SavedGameSettings{ReadInt(object, "YearFrom"), ReadInt(object, "YearTo"), ReadTags(object),
                             ReadInt(object, "TargetCards").value_or(defaults.TargetCards),
                             ReadInt(object, "MaxMistakes").value_or(defaults.MaxMistakes)};
  } catch (const WrongShape&) {
    return std::nullopt;
  }
}

}  // namespace cantivale::app
