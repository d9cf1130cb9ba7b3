#include "core/link_parser.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace cantivale::core {
namespace {

constexpr auto kOther = LinkKind::Other;
constexpr auto kCard = LinkKind::CardCode;
constexpr auto kSpotify = LinkKind::Spotify;
constexpr auto kYouTube = LinkKind::YouTube;
constexpr auto kApple = LinkKind::AppleMusic;
const Text kNone = std::nullopt;

struct Case {
  std::string input;
  LinkKind kind;
  std::string key;
  Text host = std::nullopt;
  Text region = std::nullopt;
  Text edition = std::nullopt;
  std::optional<std::int32_t> number = std::nullopt;
  Text track = std::nullopt;
};

Case Other(std::string input) {
  auto key = "other:" + Trim(input);
  return {std::move(input), kOther, std::move(key)};
}

const std::vector<Case> kCases = {
    // Spotify track URIs
    {"spotify:track:4uLU6hMCjMI75M1A2tKUQC",
     kSpotify,
     "spotify:4uLU6hMCjMI75M1A2tKUQC",
     kNone,
     kNone,
     kNone,
     {},
     "4uLU6hMCjMI75M1A2tKUQC"},
    Other("SPOTIFY:TRACK:4uLU6hMCjMI75M1A2tKUQC"),
    Other("spotify:track:4uLU6hMCjMI75M1A2tKUQ"),
    Other("spotify:track:4uLU6hMCjMI75M1A2tKUQCx"),
    Other("spotify:track:4uLU6hMCjMI75M1A2tKUQC?si=1"),
    // Spotify web-player links
    {"open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC",
     kSpotify,
     "spotify:4uLU6hMCjMI75M1A2tKUQC",
     "open.spotify.com",
     kNone,
     kNone,
     {},
     "4uLU6hMCjMI75M1A2tKUQC"},
    {"https://OPEN.Spotify.com/INTL-DE/Track/4uLU6hMCjMI75M1A2tKUQC?si=abc",
     kSpotify,
     "spotify:4uLU6hMCjMI75M1A2tKUQC",
     "open.spotify.com",
     kNone,
     kNone,
     {},
     "4uLU6hMCjMI75M1A2tKUQC"},
    {"http://play.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC",
     kSpotify,
     "spotify:4uLU6hMCjMI75M1A2tKUQC",
     "play.spotify.com",
     kNone,
     kNone,
     {},
     "4uLU6hMCjMI75M1A2tKUQC"},
    Other("https://open.spotify.com/album/4uLU6hMCjMI75M1A2tKUQC"),
    Other("https://open.spotify.com/us/7"),
    Other("https://open.spotify.com/track/short/track/4uLU6hMCjMI75M1A2tKUQC"),
    Other("https://open.spotify.com/track"),
    // YouTube and YouTube Music links
    {"https://youtu.be/dQw4w9WgXcQ?t=42",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "youtu.be",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    {"https://www.youtube.com/watch?V=dQw4w9WgXcQ&list=PL1",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "www.youtube.com",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    {"youtube.com/WATCH?feature=share&v=a_b-c_d-e_f",
     kYouTube,
     "youtube:a_b-c_d-e_f",
     "youtube.com",
     kNone,
     kNone,
     {},
     "a_b-c_d-e_f"},
    {"https://www.youtube.com/shorts/dQw4w9WgXcQ/",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "www.youtube.com",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    {"https://m.youtube.com/embed/dQw4w9WgXcQ",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "m.youtube.com",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    {"music.youtube.com/live/dQw4w9WgXcQ",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "music.youtube.com",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    Other("https://www.youtube.com/Shorts/dQw4w9WgXcQ"),
    Other("https://www.youtube.com/watch?v=tooShort"),
    Other("https://www.youtube.com/watch?v"),
    Other("https://youtu.be/"),
    Other("https://www.youtube.com/shorts/dQw4w9WgXcQ/extra"),
    {"https://www.youtube.com/us/12", kCard, "card:youtube.com/us/12", "youtube.com", "us", kNone, 12, kNone},
    // Apple Music links
    {"https://music.apple.com/us/song/1440857781",
     kApple,
     "applemusic:1440857781",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1440857781"},
    {"https://music.apple.com/us/Song/never-gonna-give-you-up/1440857781",
     kApple,
     "applemusic:1440857781",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1440857781"},
    {"https://music.apple.com/us/album/whenever/1440857000?I=1440857781",
     kApple,
     "applemusic:1440857781",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1440857781"},
    {"https://music.apple.com/us/song/1440857781?i=",
     kApple,
     "applemusic:1440857781",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1440857781"},
    {"https://music.apple.com/jp/album/夜に駆ける/1487326285?i=1487326288",
     kApple,
     "applemusic:1487326288",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1487326288"},
    {"https://music.apple.com/fr/song/café/1440857781",
     kApple,
     "applemusic:1440857781",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1440857781"},
    Other("https://music.apple.com/song/1440857781"),
    Other("https://music.apple.com/us/song/1440857781?i=14408x"),
    Other("https://music.apple.com/us/album/whenever/1440857000?i="),
    Other("https://music.apple.com/us/album/7"),
    // Card codes
    {"https://cards.cantivale.app/us/7", kCard, "card:cards.cantivale.app/us/7", "cards.cantivale.app", "us", kNone,
     7, kNone},
    {"https://www.cantivale.app/US/Classics/007", kCard, "card:cantivale.app/us/classics/7", "cantivale.app", "us",
     "classics", 7, kNone},
    {"cards.cantivale.app/de/2024ed/123456?lang=en#top", kCard, "card:cards.cantivale.app/de/2024ed/123456",
     "cards.cantivale.app", "de", "2024ed", 123456, kNone},
    {"us.cards.cantivale.app/42", kCard, "card:cards.cantivale.app/us/42", "cards.cantivale.app", "us", kNone, 42,
     kNone},
    {"http://www.Nordic.example.com/0", kCard, "card:example.com/nordic/0", "example.com", "nordic", kNone, 0, kNone},
    Other("example.com/42"),
    Other("https://www.example.com/42"),
    Other("https://x1.example.com/42"),
    Other("https://cards.cantivale.app/us/abc/7"),
    Other("https://cards.cantivale.app/us/1234567"),
    Other("https://cards.cantivale.app/us/classics/x/7"),
    Other("https://cards.cantivale.app/us/%D9%A1%D9%A2"),
    Other("https://cards.cantivale.app/u/7"),
    Other("https://cards.cantivale.app/us/7a"),
    Other("https://cards.cantivale.app/"),
    // Characters a browser tolerates in the query or fragment
    {"https://youtu.be/dQw4w9WgXcQ?si=a|b",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "youtu.be",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&q=two words&p=100%",
     kYouTube,
     "youtube:dQw4w9WgXcQ",
     "www.youtube.com",
     kNone,
     kNone,
     {},
     "dQw4w9WgXcQ"},
    {"https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC?a[0]={x}",
     kSpotify,
     "spotify:4uLU6hMCjMI75M1A2tKUQC",
     "open.spotify.com",
     kNone,
     kNone,
     {},
     "4uLU6hMCjMI75M1A2tKUQC"},
    {"https://cards.cantivale.app/us/7#one#two", kCard, "card:cards.cantivale.app/us/7", "cards.cantivale.app", "us",
     kNone, 7, kNone},
    {"https://music.apple.com/us/album/x/1?i=1440857781&s=a|b",
     kApple,
     "applemusic:1440857781",
     "music.apple.com",
     kNone,
     kNone,
     {},
     "1440857781"},
    // Escapes in the host, and a card host that the www label leaves empty
    Other("https://cards.cantivale.app%2Fus/classics/7"),
    Other("https://us.a%00b.com/7"),
    Other("https://open.spotify%2Ecom/track/4uLU6hMCjMI75M1A2tKUQC"),
    Other("www./us/7"),
    Other("https://www./us/classics/7"),
    // Everything else
    Other("   hello  "),
    Other("not a link"),
    Other("ftp://cards.cantivale.app/us/7"),
    Other("https://localhost/us/7"),
};

TEST(LinkParser, RecognisesEveryLinkFamilyAndFallsBackToOther) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    ParsedLink expected{Trim(c.input), c.kind, c.key, c.host, c.region, c.edition, c.number, c.track};
    EXPECT_EQ(LinkParser::Parse(c.input), expected);
  }
}

TEST(LinkParser, AbsentTextIsAnArgumentNullError) {
  try {
    LinkParser::Parse(std::nullopt);
    FAIL() << "no exception";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "text");
  }
}

TEST(LinkParser, BlankTextIsAnArgumentErrorWithTheEmptyCodeMessage) {
  for (const std::string blank : {"", " \t\n", "\u00a0\u2003"}) {
    try {
      LinkParser::Parse(blank);
      FAIL() << "no exception for '" << blank << "'";
    } catch (const ArgumentNullException&) {
      FAIL() << "blank text reported as absent";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "text");
      EXPECT_EQ(e.what(), LinkParser::EmptyCodeMessage);
    }
  }
}

}  // namespace
}  // namespace cantivale::core
