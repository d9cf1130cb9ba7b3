#include "core/link_parser.hpp"
#include "core/link_payload.hpp"
#include "core/lookup_response.hpp"

#include <gtest/gtest.h>

namespace cantivale::core {
namespace {

TEST(LinkPayload, FromCopiesEveryMemberOfTheLinkUnderTheSchemaTag) {
  auto link = LinkParser::Parse("https://cards.cantivale.app/us/classics/7");
  EXPECT_EQ(LinkPayload::From(link),
            (LinkPayload{"cantivale.link-lookup", link.Raw, "card:cards.cantivale.app/us/classics/7",
                         LinkKind::CardCode, "cards.cantivale.app", "us", "classics", 7, std::nullopt}));
  EXPECT_EQ(LinkLookupSchema.size(), 21u);

  auto track = LinkParser::Parse("spotify:track:4uLU6hMCjMI75M1A2tKUQC");
  auto payload = LinkPayload::From(track);
  EXPECT_EQ(payload.Kind, LinkKind::Spotify);
  EXPECT_EQ(payload.Host, std::nullopt);
  EXPECT_EQ(payload.TrackId, "4uLU6hMCjMI75M1A2tKUQC");
}

TEST(LookupResponse, RepliesWithoutMatchesShareOneEmptyListAndCarryTheirMessage) {
  auto unmatched = LookupResponse::Unmatched("catalogue", "No song for this link.");
  EXPECT_EQ(unmatched, LookupResponse::Unmatched("catalogue", "No song for this link."));
  EXPECT_EQ(unmatched.Schema, std::string(LinkLookupSchema));
  EXPECT_EQ(unmatched.Status, "unmatched");
  ASSERT_NE(unmatched.Matches, nullptr);
  EXPECT_TRUE(unmatched.Matches->empty());
  EXPECT_EQ(unmatched.Message, "No song for this link.");

  auto failed = LookupResponse::Failed("catalogue", "Lookup failed.");
  EXPECT_EQ(failed, LookupResponse::Failed("catalogue", "Lookup failed."));
  EXPECT_EQ(failed.Status, "error");
  EXPECT_EQ(failed.Matches, unmatched.Matches);
  EXPECT_NE(failed,
            (LookupResponse{failed.Schema, failed.Status, MakeList<SongMatch>(), failed.Source, failed.Message}));
}

TEST(LookupResponse, MatchedKeepsTheGivenMatchesAndHasNoMessage) {
  auto attributes = std::make_shared<const std::map<std::string, std::string>>(
      std::map<std::string, std::string>{{"genre", "pop"}});
  auto matches = MakeList<SongMatch>({SongMatch{"ABBA", "Waterloo", 1974, std::nullopt, attributes, 0.93, nullptr}});
  auto reply = LookupResponse::Matched("catalogue", matches);
  EXPECT_EQ(reply, (LookupResponse{"cantivale.link-lookup", "match", matches, "catalogue", std::nullopt}));
  EXPECT_EQ(LookupResponse::UnmatchedStatus.size(), 9u);
  EXPECT_EQ(LookupResponse::FailedStatus.size(), 5u);
  EXPECT_EQ(LookupResponse::MatchedStatus.size(), 5u);
}

}  // namespace
}  // namespace cantivale::core
