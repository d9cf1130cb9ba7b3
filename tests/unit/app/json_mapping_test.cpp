/*
 * Pins the JSON form of records registered with CANTIVALE_RECORD, using a made-up record with a
 * member of each kind and then the backend's own records. WriteJson is strict about names, order
 * and nulls, while ReadJson accepts several spellings of a value but throws
 * boost::system::system_error when one does not fit its member. Null lists are read as empty
 * lists, so reading is not an exact inverse of writing. Many tests therefore compare written text
 * or single members instead of whole records.
 */
#include "app/json/json_mapping.hpp"

#include "core/ad_settings.hpp"
#include "core/ad_settings_response.hpp"
#include "core/catalog_facets.hpp"
#include "core/guid.hpp"
#include "core/lookup_response.hpp"
#include "core/resolve_response.hpp"
#include "core/song_batch.hpp"
#include "core/song_report.hpp"

#include <gtest/gtest.h>
#include <boost/system/system_error.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace cantivale::app::json {
namespace {

// One member of every kind the records use, plus the kinds no backend record
// has yet (maps, 64-bit numbers, date-times).
enum class Level : int { Calm = 0, VeryLoud = 1 };
// Registers the names used on the wire; a value outside this list is written and read as its
// number.
CANTIVALE_ENUM(Level, Calm, VeryLoud)

struct Inner {
  core::Text Name;
  bool operator==(const Inner&) const = default;
};
CANTIVALE_RECORD(Inner, (Name))

struct Kinds {
  // Text can be absent and is then written as null, unlike the plain string below, which reads
  // null as an empty string.
  core::Text Label;
  std::string Plain;
  int Count = 0;
  std::int64_t Big = 0;
  std::optional<int> Year;
  std::optional<bool> Flag;
  core::Real Score;
  Level Mood = Level::Calm;
  core::Guid Id{};
  DateTimeOffset At;
  std::optional<Inner> Nested;
  // The list is held by pointer and is null by default, so a record built in code can carry a null
  // list even though one read from JSON does not.
  core::List<Inner> Items;
  // A map is also held by pointer, but reading leaves it null when the JSON has null.
  core::Map<std::string, int> Counts;
  // Listed in the record below although it is computed; the writer has to leave it out.
  int Twice() const { return Count * 2; }
  bool operator==(const Kinds&) const = default;
};
// The order here is the order of the written members.
CANTIVALE_RECORD(Kinds, (Label, Plain, Count, Big, Year, Flag, Score, Mood, Id, At, Nested, Items, Counts, Twice))

const core::Guid kId = *core::ParseGuid("3f2b8c1e-5a4d-4c7b-9e21-0a6f5d3c2b10");

// Every member differs from its default, so one that is lost in writing or reading shows up.
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it would come back changed if
// 64-bit numbers passed through floating point.
Kinds Full() {
  return Kinds{"label",
               "plain",
               3,
               9007199254740993,
               1984,
               true,
               0.5,
               Level::VeryLoud,
               kId,
               *DateTimeOffset::Parse("2025-03-01T13:30:00+01:00"),
               Inner{"inner"},
               core::MakeList<Inner>({Inner{"a"}, Inner{}}),
               std::make_shared<const std::map<std::string, int>>(std::map<std::string, int>{{"Rock", 2}})};
}

// Names change only in their first letter, enums are written by name, and the double 0.5 appears
// in exponent form as 5E-1.
TEST(JsonMappingTest, WritesCamelCaseMembersInOrderWithoutComputedMembers) {
  EXPECT_EQ(WriteJson(Full()),
            R"({"label":"label","plain":"plain","count":3,"big":9007199254740993,"year":1984,"flag":true,)"
            R"("score":5E-1,"mood":"VeryLoud","id":"3f2b8c1e-5a4d-4c7b-9e21-0a6f5d3c2b10",)"
            R"("at":"2025-03-01T13:30:00+01:00","nested":{"name":"inner"},"items":[{"name":"a"},{"name":null}],)"
            R"("counts":{"Rock":2}})");
}

TEST(JsonMappingTest, WritesAbsentMembersAsNull) {
  EXPECT_EQ(WriteJson(Kinds{}),
            R"({"label":null,"plain":"","count":0,"big":0,"year":null,"flag":null,"score":0E0,"mood":"Calm",)"
            R"("id":"00000000-0000-0000-0000-000000000000","at":"1970-01-01T00:00:00+00:00","nested":null,)"
            R"("items":null,"counts":null})");
}

TEST(JsonMappingTest, ReadsWhatItWrites) {
  Kinds read = *ReadJson<Kinds>(WriteJson(Full()));
  EXPECT_EQ(WriteJson(read), WriteJson(Full()));
  Kinds empty = *ReadJson<Kinds>(WriteJson(Kinds{}));
  // The null Items of a default record is written as null and read back as an empty list, so the
  // second round trip is compared with a record that has an empty list. The null map needs no such
  // change.
  Kinds empty_list{};
  empty_list.Items = core::MakeList<Inner>();
  EXPECT_EQ(WriteJson(empty), WriteJson(empty_list));
}

// Member and enum names match in any letter case, numbers may be quoted, and 7.0 fits an int
// because it has no fraction. Unknown members are skipped and missing ones keep their defaults,
// except that lists become empty.
TEST(JsonMappingTest, ReadsLeniently) {
  struct Case {
    const char* json;
    // A check on the members each text sets, as Kinds with NaN in it would not even equal itself.
    std::function<bool(const Kinds&)> holds;
  };
  const Case cases[] = {
      {R"({"LABEL":"x","Count":4})", [](const Kinds& k) { return k.Label == "x" && k.Count == 4; }},
      {R"({"count":"42","big":"-9007199254740993","year":"1999"})",
       [](const Kinds& k) { return k.Count == 42 && k.Big == -9007199254740993 && k.Year == 1999; }},
      {R"({"count":7.0,"score":"2.5"})", [](const Kinds& k) { return k.Count == 7 && k.Score.Value == 2.5; }},
      {R"({"score":"NaN"})", [](const Kinds& k) { return std::isnan(k.Score.Value); }},
      {R"({"mood":"verYlOUD"})", [](const Kinds& k) { return k.Mood == Level::VeryLoud; }},
      {R"({"mood":1})", [](const Kinds& k) { return k.Mood == Level::VeryLoud; }},
      {R"({"mood":"1"})", [](const Kinds& k) { return k.Mood == Level::VeryLoud; }},
      {R"({"mood":7})", [](const Kinds& k) { return static_cast<int>(k.Mood) == 7; }},
      {R"({"label":null,"year":null,"flag":null,"nested":null,"items":null,"counts":null})",
       [](const Kinds& k) { return !k.Label && !k.Year && !k.Flag && !k.Nested && k.Items->empty() && !k.Counts; }},
      {R"({"plain":null})", [](const Kinds& k) { return k.Plain.empty(); }},
      {R"({})", [](const Kinds& k) { return k.Count == 0 && !k.Label && k.Items->empty(); }},
      {R"({"unknown":[1,2],"count":1})", [](const Kinds& k) { return k.Count == 1; }},
      {R"({"id":"3F2B8C1E-5A4D-4C7B-9E21-0A6F5D3C2B10"})", [](const Kinds& k) { return k.Id == kId; }},
      {R"({"at":"2025-03-01T12:30:00Z"})",
       [](const Kinds& k) { return k.At.UtcTime() == Full().At.UtcTime() && k.At.OffsetMinutes == 0; }},
      {R"({"items":[]})", [](const Kinds& k) { return k.Items && k.Items->empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_TRUE(c.holds(*ReadJson<Kinds>(c.json)));
  }
}

// A page walks the lists of every reply; a backend that leaves one out or
// sends null must not hand it a null list.
TEST(JsonMappingTest, MissingOrNullListsOfRepliesReadAsEmptyLists) {
  // The first text leaves the lists out and the second sends them as null. Since unknown members
  // are ignored, one text naming the lists of all four records serves each of them.
  for (const char* json : {"{}", R"({"links":null,"tags":null,"decades":null,"items":null,"matches":null})"}) {
    SCOPED_TRACE(json);
    auto resolve = ReadJson<core::ResolveResponse>(json);
    EXPECT_TRUE(resolve->Links && resolve->Links->empty());
    auto facets = ReadJson<core::CatalogFacets>(json);
    EXPECT_TRUE(facets->Tags && facets->Tags->empty());
    EXPECT_TRUE(facets->Decades && facets->Decades->empty());
    auto batch = ReadJson<core::SongBatch>(json);
    EXPECT_TRUE(batch->Items && batch->Items->empty());
    auto lookup = ReadJson<core::LookupResponse>(json);
    EXPECT_TRUE(lookup->Matches && lookup->Matches->empty());
  }
}

// The counterpart of reading "mood":7 above: a value newer than this enum keeps its number instead
// of failing.
TEST(JsonMappingTest, WritesAnEnumValueWithoutANameAsItsNumber) {
  EXPECT_EQ(WriteJson(core::SongReportResponse{static_cast<core::ReportOutcome>(7), 1.0, false}),
            R"({"outcome":7,"score":1E0,"isDuplicate":false})");
}

// Leniency ends where a value would be changed or guessed: " 4" is not trimmed, 4.5 is not
// rounded, and 3000000000 exceeds the int limit of 2147483647. An int has no absent state, so null
// is refused there although optional members accept it.
TEST(JsonMappingTest, ValuesThatDoNotFitTheirMemberThrowTheReadersError) {
  const char* cases[] = {
      R"({"count":"4x"})",      R"({"count":" 4"})",
      R"({"count":4.5})",       R"({"count":true})",
      R"({"count":null})",      R"({"count":3000000000})",
      R"({"flag":"true"})",     R"({"mood":"Furious"})",
      R"({"id":"not-a-guid"})", R"({"at":"soon"})",
      R"({"items":{}})",        R"({"nested":[]})",
      R"({"label":5})",         R"([])",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(ReadJson<Kinds>(json), boost::system::system_error);
  }
}

// A reply may be an HTML page instead of JSON; the error code tells this apart from valid JSON
// that does not fit the record.
TEST(JsonMappingTest, TextThatIsNotJsonThrowsTheParseError) {
  try {
    ReadJson<Kinds>("<html>");
    FAIL() << "no error";
  } catch (const boost::system::system_error& error) {
    EXPECT_EQ(error.code(), boost::json::error::syntax);
  }
}

// A bare null gives an empty result without an error, so callers must test the result before using
// it; "{}" by contrast gives a record with defaults.
TEST(JsonMappingTest, TheJsonNullReadsAsNothing) {
  EXPECT_FALSE(ReadJson<core::SongBatch>("null"));
  EXPECT_FALSE(ReadJson<core::SongBatch>(" null "));
}

// Fixes the names and order the backend sees: absent texts are written as null rather than
// dropped, and an empty list as [].
TEST(JsonMappingTest, BackendRecordsUseTheirWireNames) {
  auto song = core::Song{kId, "Artist", std::nullopt, 1970, std::nullopt};
  core::ResolveResponse response{core::ResolveStatus::Ready,
                                 "card:cards.cantivale.app/us/7",
                                 song,
                                 core::PlaybackLink{"spotify", "https://open.spotify.com/track/x", "x", false},
                                 core::MakeList<core::PlaybackLink>({}),
                                 std::nullopt,
                                 true};
  EXPECT_EQ(
      WriteJson(response),
      R"({"status":"Ready","normalizedKey":"card:cards.cantivale.app/us/7",)"
      R"("song":{"id":"3f2b8c1e-5a4d-4c7b-9e21-0a6f5d3c2b10","artist":"Artist","title":null,"year":1970,"extra":null},)"
      R"("link":{"serviceKey":"spotify","url":"https://open.spotify.com/track/x","trackId":"x","isFallback":false},)"
      R"("links":[],"message":null,"serverFlag":true})");
  EXPECT_EQ(WriteJson(core::AdSettings{true, false, 10}),
            R"({"bannerEnabled":true,"interstitialEnabled":false,"interstitialInterval":10})");
  auto ads = ReadJson<core::AdSettingsResponse>(R"({"ADS":{"interstitialInterval":"5","bannerEnabled":null}})");
  // In a patch, null and missing both mean no value: bannerEnabled is sent as null and
  // interstitialEnabled is left out, and only the quoted interval arrives, as 5.
  EXPECT_EQ(ads->Ads, (core::AdSettingsPatch{std::nullopt, std::nullopt, 5}));
}

}  // namespace
}  // namespace cantivale::app::json
