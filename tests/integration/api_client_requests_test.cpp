/*
 * Checks which requests the client sends and how it reads the replies, using the fake backend's
 * log as evidence. The central case is link resolution: a lookup of a stored result comes first,
 * and a POST follows only if that gives nothing usable. Counting both paths after each call shows
 * which route was taken. Further tests cover replies without content and errors that callers must
 * tell apart.
 */
#include <boost/json/parse.hpp>

#include "core/errors.hpp"
#include "core/guid.hpp"
#include "tests/integration/api_client_fixture.hpp"

namespace cantivale::app {
namespace {

// Lookups of stored resolutions are counted, and made to fail, by this prefix, whatever card
// follows it.
constexpr std::string_view StoredResolutionPrefix = "/api/v1/resolutions/";

class ApiClientRequestsTest : public ApiClientTest {
 protected:
  // Throws when no song has a preview, so a change to the catalogue shows up as a clear error and
  // not as a bad reference.
  const fake_backend::CatalogSong& SongWithPreview() const {
    for (const auto& song : backend_.GetCatalog().Songs()) {
      if (song.Preview) return song;
    }
    throw std::logic_error("the catalogue has no preview");
  }
  // The first song must have a card, because the optional is dereferenced unchecked.
  std::string CardCode() const { return *backend_.GetCatalog().Songs().front().Card; }
};

TEST_F(ApiClientRequestsTest, CatalogueRequestsCarryTheQueryTextAndReadTheReplies) {
  // The last value, 5, limits the page: the batch may hold at most five items while its total
  // still equals the full count.
  core::SongQuery query{1970, 1999, core::MakeList<std::string>({"rock", "pop"}), 0, 5};

  auto facets = Run(client_->GetFacetsAsync({}));
  int count = Run(client_->CountSongsAsync(query, {}));
  auto batch = Run(client_->GetSongsAsync(query, {}));

  EXPECT_EQ(facets.TotalSongs, static_cast<int>(backend_.GetCatalog().Songs().size()));
  ASSERT_TRUE(facets.Tags);
  EXPECT_FALSE(facets.Tags->empty());
  EXPECT_GT(count, 0);
  EXPECT_EQ(batch.Total, count);
  ASSERT_TRUE(batch.Items);
  EXPECT_EQ(batch.Items->size(), std::min<std::size_t>(5, static_cast<std::size_t>(count)));
  // The query text is part of the prefix, so a request with a missing or differently written
  // filter would not be counted.
  EXPECT_EQ(Count(std::string(ApiClient::CountPath) + query.ToQueryString()), 1u);
  EXPECT_EQ(Count(std::string(ApiClient::SongPagePath) + query.ToQueryString()), 1u);
}

TEST_F(ApiClientRequestsTest, PreviewAdSettingsAndReportsReachTheirEndpoints) {
  const auto& song = SongWithPreview();
  // One setting is left unset, so the comparison below also shows that an absent value survives
  // the trip.
  core::AdSettingsResponse ads{core::AdSettingsPatch{true, std::nullopt, 7}};
  backend_.SetAdSettings(ads);

  auto preview = Run(client_->GetPreviewAsync(song.Id, {}));
  auto settings = Run(client_->GetAdSettingsAsync({}));
  auto report = Run(client_->ReportSongAsync({song.Card, song.Id, "deezer", "https://www.deezer.com/track/1"}, {}));
  Run(client_->ReportOpenedLinkAsync({song.Id, "deezer", "https://www.deezer.com/track/1"}, {}));

  EXPECT_EQ(preview, song.Preview);
  EXPECT_EQ(Count(std::string(ApiClient::PreviewPathPrefix) + core::GuidText(song.Id) + "/preview"), 1u);
  EXPECT_EQ(settings, ads);
  // A song without a set outcome is expected to be reported as Recorded.
  EXPECT_EQ(report.Outcome, song.ReportOutcome.value_or(core::ReportOutcome::Recorded));
  auto opened = Requests(ApiClient::OpenedLinkPath);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Verb, "POST");
  EXPECT_EQ(opened[0].Header("Content-Type"), "application/json; charset=utf-8");
  // The body is parsed rather than compared as text, so the order of its fields does not matter.
  EXPECT_EQ(boost::json::parse(opened[0].Body).at("songId"), core::GuidText(song.Id).c_str());
}

TEST_F(ApiClientRequestsTest, ReadyStoredResolutionIsReturnedWithoutResolvingAgain) {
  // Nothing is stored yet, so this call makes a lookup and then a POST, and the answer is still
  // pending.
  auto first = Run(client_->ResolveLinkAsync(CardCode(), "spotify", false, {}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Status, core::ResolveStatus::Pending);
  // ResolveAsync posts without a lookup. The fixture sets one pending poll, so this second POST
  // finds the result ready.
  auto ready = Run(client_->ResolveAsync(CardCode(), "spotify", false, {}));
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->Status, core::ResolveStatus::Ready);

  auto stored = Run(client_->ResolveLinkAsync(CardCode(), "spotify", false, {}));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Status, core::ResolveStatus::Ready);
  EXPECT_TRUE(stored->ServerFlag) << "served from storage";
  // The two lookups come from the two ResolveLinkAsync calls. The two POSTs come from the first of
  // these and from ResolveAsync, so the last call sent none.
  EXPECT_EQ(Count(StoredResolutionPrefix), 2u);
  EXPECT_EQ(Count(ApiClient::ResolvePath), 2u);
}

TEST_F(ApiClientRequestsTest, StoredLookupFailureResolvesOnlyWhenTheBackendHasNoLookup) {
  struct Case {
    int status;
    std::size_t posts;
  };
  // 404 and 405 lead on to one POST. 500 and 403 are real failures, so they reach the caller with
  // their status and without a POST.
  for (const Case& c : {Case{404, 1}, Case{405, 1}, Case{500, 0}, Case{403, 0}}) {
    backend_.SetFault(std::string(StoredResolutionPrefix), StatusFault(c.status));
    // The log must be emptied for each case, or the counts below would include the requests of
    // earlier ones.
    backend_.ClearRequestLog();

    if (c.posts == 0) {
      auto error = CatchApiException([&] { Run(client_->ResolveLinkAsync(CardCode(), "spotify", false, {})); });
      EXPECT_EQ(error.StatusCode(), c.status);
    } else {
      EXPECT_TRUE(Run(client_->ResolveLinkAsync(CardCode(), "spotify", false, {})));
    }
    EXPECT_EQ(Count(StoredResolutionPrefix), 1u) << c.status;
    EXPECT_EQ(Count(ApiClient::ResolvePath), c.posts) << c.status;
  }
}

TEST_F(ApiClientRequestsTest, ForcedOrUnrecognisedCodesSkipTheStoredLookup) {
  auto forced = Run(client_->ResolveLinkAsync(CardCode(), "deezer", true, {}));
  // Text that is not a known card code has nothing to look up, yet it is still posted unchanged,
  // as the last check shows.
  auto other = Run(client_->ResolveLinkAsync("just some words", "deezer", false, {}));

  EXPECT_TRUE(forced);
  EXPECT_TRUE(other);
  EXPECT_EQ(Count(StoredResolutionPrefix), 0u);
  // The log is taken to be in sending order, so the forced request comes first.
  auto posts = Requests(ApiClient::ResolvePath);
  ASSERT_EQ(posts.size(), 2u);
  auto body = boost::json::parse(posts[0].Body).as_object();
  EXPECT_EQ(body.at("code"), CardCode().c_str());
  EXPECT_EQ(body.at("serviceKey"), "deezer");
  EXPECT_EQ(body.at("force"), true);
  EXPECT_EQ(boost::json::parse(posts[1].Body).at("code"), "just some words");
}

TEST_F(ApiClientRequestsTest, BlankCodeIsAnArgumentErrorWithoutTraffic) {
  // Blank and absent codes raise different exceptions, and both must come before any request is
  // sent.
  EXPECT_THROW(Run(client_->ResolveLinkAsync("   ", "spotify", false, {})), core::ArgumentException);
  EXPECT_THROW(Run(client_->ResolveLinkAsync(std::nullopt, "spotify", false, {})), core::ArgumentNullException);
  EXPECT_TRUE(backend_.RequestLog().empty());
}

TEST_F(ApiClientRequestsTest, EmptyRepliesGiveNothingZeroOrTheEmptyReplyMessage) {
  const auto no_content = FaultWith(&fake_backend::Fault::NoContent, true);
  const auto json_null = FaultWith(&fake_backend::Fault::JsonNull, true);
  // Shared check for calls that cannot do without a body: they must raise an error, with no status
  // because the reply itself was not a failure.
  const auto empty_reply = [&](auto call) {
    auto error = CatchApiException(call);
    EXPECT_EQ(std::string_view(error.what()), ApiException::EmptyReplyMessage);
    EXPECT_EQ(error.StatusCode(), std::nullopt);
  };

  // One fault on this common start of the path serves all three calls below: a count becomes 0, a
  // page of songs is an error, and a preview is simply absent.
  backend_.SetFault("/api/v1/songs", no_content);
  EXPECT_EQ(Run(client_->CountSongsAsync({}, {})), 0);
  empty_reply([&] { Run(client_->GetSongsAsync({}, {})); });
  EXPECT_EQ(Run(client_->GetPreviewAsync(SongWithPreview().Id, {})), std::nullopt);

  backend_.SetFault(std::string(ApiClient::ResolvePath), no_content);
  EXPECT_EQ(Run(client_->ResolveAsync(CardCode(), "spotify", false, {})), std::nullopt);

  // A JSON null is valid JSON but holds no value, so it has to end like a reply without a body.
  backend_.SetFault(std::string(ApiClient::FacetsPath), json_null);
  empty_reply([&] { Run(client_->GetFacetsAsync({})); });
  backend_.SetFault(std::string(ApiClient::AdSettingsPath), no_content);
  empty_reply([&] { Run(client_->GetAdSettingsAsync({})); });
  backend_.SetFault(std::string(ApiClient::SongReportPath), json_null);
  empty_reply([&] { Run(client_->ReportSongAsync({}, {})); });
}

TEST_F(ApiClientRequestsTest, MissingPreviewIsNothingButARefusedOneIsAnError) {
  const auto& song = SongWithPreview();
  // Only 404 means that the song has no preview. The 403 below must not be mistaken for that, so
  // it raises an error with its status.
  backend_.SetFault(std::string(ApiClient::PreviewPathPrefix), StatusFault(404));
  EXPECT_EQ(Run(client_->GetPreviewAsync(song.Id, {})), std::nullopt);

  backend_.SetFault(std::string(ApiClient::PreviewPathPrefix), StatusFault(403));
  auto error = CatchApiException([&] { Run(client_->GetPreviewAsync(song.Id, {})); });
  EXPECT_EQ(std::string_view(error.what()), ApiException::AccessMessage);
  EXPECT_EQ(error.StatusCode(), 403);
}

}  // namespace
}  // namespace cantivale::app
