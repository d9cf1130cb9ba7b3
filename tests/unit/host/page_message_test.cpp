/*
 * Pins down both directions of the JSON protocol between page and host. ParsePageMessage turns a
 * text into a variant with one type for each kind of message, or into nullopt when any required
 * field is missing or of the wrong form. The writing functions are checked by parsing their output
 * again, so key order and spacing are free to change.
 */
#include "host/page_message.hpp"

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

namespace cantivale::host {
namespace {

// Each ASSERT_TRUE guards the dereference below it, and std::get throws when the variant holds
// another type, so a message read as the wrong kind fails the test as well.
TEST(PageMessageTest, ReadsEachMessageOfTheProtocol) {
  auto event = ParsePageMessage(R"({"t":"event","handler":"17","event":"input","value":"Ana"})");
  ASSERT_TRUE(event.has_value());
  const auto& e = std::get<PageEvent>(*event);
  EXPECT_EQ(e.HandlerId, "17");
  EXPECT_EQ(e.EventName, "input");
  EXPECT_EQ(e.Value, "Ana");

  // A click carries null as its value, which must read as an empty string and not as a refusal.
  auto click = ParsePageMessage(R"({"t":"event","handler":"3","event":"click","value":null})");
  ASSERT_TRUE(click.has_value());
  EXPECT_EQ(std::get<PageEvent>(*click).Value, "");

  auto location = ParsePageMessage(R"({"t":"location","url":"/settings?a=1","link":true})");
  ASSERT_TRUE(location.has_value());
  EXPECT_EQ(std::get<PageLocation>(*location).Address, "/settings?a=1");
  EXPECT_TRUE(std::get<PageLocation>(*location).IsLinkClick);

  // The reply's value stays JSON of any shape and is not turned into text. A failed reply carries
  // an error text in its place.
  auto reply = ParsePageMessage(R"({"t":"reply","id":9,"ok":true,"value":{"a":1}})");
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(std::get<PageReply>(*reply).CallId, 9u);
  EXPECT_TRUE(std::get<PageReply>(*reply).Succeeded);
  EXPECT_EQ(std::get<PageReply>(*reply).Value, boost::json::parse(R"({"a":1})"));

  auto failure = ParsePageMessage(R"({"t":"reply","id":10,"ok":false,"error":"no earlier page"})");
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(std::get<PageReply>(*failure).Succeeded);
  EXPECT_EQ(std::get<PageReply>(*failure).Error, "no earlier page");

  EXPECT_TRUE(ParsePageMessage(R"({"t":"resumed"})").has_value());
  auto resync = ParsePageMessage(R"({"t":"resync"})");
  ASSERT_TRUE(resync.has_value());
  EXPECT_TRUE(std::holds_alternative<PageResync>(*resync));

  auto rendered = ParsePageMessage(R"({"t":"rendered","version":12})");
  ASSERT_TRUE(rendered.has_value());
  EXPECT_EQ(std::get<PageRendered>(*rendered).Version, 12u);
}

// Handler ids must be strings of digits: the number 17, an empty string, trailing text and 21
// digits, more than a 64-bit number can hold, are all refused. Numbers such as a reply's id must
// be whole and not negative, and a failed reply needs its error.
TEST(PageMessageTest, RefusesAnythingElse) {
  // A location must start with exactly one slash. Browsers read "//host/" as another host and
  // treat a backslash like a slash, so both forms would leave the app. In these raw strings the
  // JSON parser still decodes escapes: "/\\evil.example/" arrives with one backslash and "/a\nb"
  // with a real line break.
  for (const char* text : {
           "",
           "not json",
           "[]",
           "42",
           R"({"type":"event"})",
           R"({"t":"eval","code":"x"})",
           R"({"t":"event","handler":17,"event":"click"})",
           R"({"t":"event","handler":"17; drop","event":"click"})",
           R"({"t":"event","handler":"","event":"click"})",
           R"({"t":"event","handler":"123456789012345678901","event":"click"})",
           R"({"t":"event","handler":"1"})",
           R"({"t":"event","handler":"1","event":"input","value":5})",
           R"({"t":"location","url":"https://evil.example/","link":true})",
           R"({"t":"location","url":"//evil.example/","link":true})",
           R"({"t":"location","url":"/\\evil.example/","link":true})",
           R"({"t":"location","url":"settings","link":false})",
           R"({"t":"location","url":"/a\nb","link":false})",
           R"({"t":"location","url":"/"})",
           R"({"t":"reply","id":-1,"ok":true})",
           R"({"t":"reply","id":1.5,"ok":true})",
           R"({"t":"reply","id":1,"ok":false})",
           R"({"t":"reply","ok":true})",
           R"({"t":"rendered"})",
           R"({"t":"rendered","version":"12"})",
           R"({"t":"native","event":"shown"})",
           R"({"t":"native","id":1,"event":"open"})",
           R"({"t":"native","id":1,"event":"click"})",
           R"({"t":"native","id":1,"event":"click","button":-1})",
           R"({"t":"native","id":1,"event":"torch","available":"yes"})",
       }) {
    EXPECT_FALSE(ParsePageMessage(text).has_value()) << text;
  }
}

TEST(PageMessageTest, ReadsTheEventsOfANativePageLayer) {
  using Kind = PageNativeEvent::Kind;
  struct Case {
    const char* text;
    Kind kind;
    std::size_t button;
    bool available;
  };
  // Kinds that carry no button or availability must leave 0 and false, so each row states both.
  // The click uses button 1, since 0 could not be told from a field that was not read.
  const Case cases[] = {
      {R"({"t":"native","id":7,"event":"shown"})", Kind::Shown, 0, false},
      {R"({"t":"native","id":7,"event":"click","button":1})", Kind::Click, 1, false},
      {R"({"t":"native","id":7,"event":"back"})", Kind::Back, 0, false},
      {R"({"t":"native","id":7,"event":"hidden"})", Kind::Hidden, 0, false},
      {R"({"t":"native","id":7,"event":"torch","available":true})", Kind::Torch, 0, true},
  };
  for (const Case& c : cases) {
    auto message = ParsePageMessage(c.text);
    ASSERT_TRUE(message.has_value()) << c.text;
    const auto& event = std::get<PageNativeEvent>(*message);
    EXPECT_EQ(event.LayerId, 7u) << c.text;
    EXPECT_EQ(event.What, c.kind) << c.text;
    EXPECT_EQ(event.Button, c.button) << c.text;
    EXPECT_EQ(event.Available, c.available) << c.text;
  }
}

TEST(PageMessageTest, WritesMessagesAsJsonWithTheirTexts) {
  EXPECT_EQ(boost::json::parse(NavigateMessage("/settings", true)),
            boost::json::parse(R"({"t":"navigate","url":"/settings","replace":true})"));
  platform::RenderUpdate update;
  // An attribute without a value is written as JSON null, which keeps it distinct from an empty
  // string.
  update.Attributes = {{7, "title", "a \"b\""}, {7, "hidden", std::nullopt}};
  // A child list can mix numbers and HTML strings in one order. Here it becomes [3, "<p ...>"],
  // with the number left unquoted.
  update.Children = {{0, {std::uint64_t{3}, "<p data-n=\"9\">x</p>"}}};
  // The arguments are the new version and then the one the edits build on: 5 and 4 become
  // "version":5 and "base":4. Swapping them would still compile.
  EXPECT_EQ(boost::json::parse(EditsMessage(5, 4, update)),
            boost::json::parse(R"({"t":"edits","version":5,"base":4,)"
                               R"("attrs":[[7,"title","a \"b\""],[7,"hidden",null]],)"
                               R"("children":[[0,[3,"<p data-n=\"9\">x</p>"]]]})"));
  EXPECT_EQ(boost::json::parse(RestoreMessage()), boost::json::parse(R"({"t":"restore"})"));
  // An empty argument list is still written, as [].
  EXPECT_EQ(boost::json::parse(CallMessage(4, "historyBack", {})),
            boost::json::parse(R"({"t":"call","id":4,"fn":"historyBack","args":[]})"));
}

}  // namespace
}  // namespace cantivale::host
