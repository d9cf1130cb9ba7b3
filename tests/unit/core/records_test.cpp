#include "core/catalog_facets.hpp"
#include "core/guid.hpp"
#include "core/resolve_response.hpp"
#include "core/song_batch.hpp"
#include "core/song_report.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cantivale::core {
namespace {

Song Abba() { return Song{ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950e").value(), "ABBA", "Waterloo", 1974, {}}; }

TEST(BackendRecords, ResolveResponsesAreEqualOnlyWithTheSameLinkList) {
  PlaybackLink link{"spotify", "https://open.spotify.com/track/1", "1", false};
  auto links = MakeList<PlaybackLink>({link});
  ResolveResponse a{ResolveStatus::Ready, "k", Abba(), link, links, {}, false};
  ResolveResponse b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<ResolveResponse>{}(a), std::hash<ResolveResponse>{}(b));
  b.Links = MakeList<PlaybackLink>({link});
  EXPECT_NE(a, b);
}

TEST(BackendRecords, SongsDifferingInOneMemberAreNotEqual) {
  Song a = Abba();
  Song b = a;
  EXPECT_EQ(std::hash<Song>{}(a), std::hash<Song>{}(b));
  b.Year = 1975;
  EXPECT_NE(a, b);
  b = a;
  b.Artist = std::nullopt;
  EXPECT_NE(a, b);
  b.Artist = "abba";
  EXPECT_NE(a, b);
}

TEST(BackendRecords, AbsentMembersPrintNothing) {
  Song song = Abba();
  song.Year = std::nullopt;
  song.Artist = std::nullopt;
  EXPECT_EQ(ToString(song),
            "Song { Id = 0f8fad5b-d9cb-469f-a165-70867728950e, Artist = , Title = Waterloo, Year = , Extra =  }");
  EXPECT_EQ(ToString(SongCard{"https://cards.example/1", std::nullopt}),
            "SongCard { Link = https://cards.example/1, Song =  }");
}

TEST(BackendRecords, NotANumberScoresAreEqual) {
  SongReportResponse a{ReportOutcome::Recorded, std::nan(""), true};
  SongReportResponse b{ReportOutcome::Recorded, std::nan(""), true};
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<SongReportResponse>{}(a), std::hash<SongReportResponse>{}(b));
}

TEST(BackendRecords, UnknownReportOutcomeKeepsItsNumber) {
  SongReportResponse reply{static_cast<ReportOutcome>(7), 0.5, false};
  EXPECT_EQ(static_cast<int>(reply.Outcome), 7);
  EXPECT_EQ(ToString(reply), "SongReportResponse { Outcome = 7, Score = 0.5, IsDuplicate = False }");
  reply.Outcome = ReportOutcome::UnderReview;
  EXPECT_EQ(ToString(reply), "SongReportResponse { Outcome = UnderReview, Score = 0.5, IsDuplicate = False }");
}

TEST(BackendRecords, CopyWithChangesOnlyTheNamedMember) {
  PlaybackLink link{"youtube", "https://www.youtube.com/watch?v=x", "x", false};
  PlaybackLink fallback = link;
  fallback.IsFallback = true;
  EXPECT_NE(fallback, link);
  EXPECT_EQ(fallback.ServiceKey, link.ServiceKey);
  EXPECT_EQ(fallback.Url, link.Url);
  EXPECT_EQ(fallback.TrackId, link.TrackId);
  fallback.IsFallback = false;
  EXPECT_EQ(fallback, link);
}

TEST(CatalogRecords, NestedListsAreSharedByCopies) {
  CatalogFacets facets{1960, 2020, 3, MakeList<TagCount>({{"rock", "Rock", 2}}), MakeList<DecadeCount>({{1980, 3}})};
  CatalogFacets copy = facets;
  copy.TotalSongs = 4;
  EXPECT_EQ(copy.Tags.get(), facets.Tags.get());
  EXPECT_NE(copy, facets);
  EXPECT_EQ(ToString(facets),
            "CatalogFacets { MinYear = 1960, MaxYear = 2020, TotalSongs = 3, Tags = List(1), Decades = List(1) }");
}

}  // namespace
}  // namespace cantivale::core
