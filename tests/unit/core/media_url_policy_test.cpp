#include "core/media_url_policy.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace cantivale::core {
namespace {

TEST(MediaUrlPolicy, AllowsOnlyHttpsWithoutUserInfoBelowAMediaDomain) {
  const std::vector<std::pair<Text, bool>> cases = {
      {"https://cdns-preview-d.dzcdn.net/stream/c-deadbeef-1.mp3", true},
      {"https://audio-ssl.itunes.apple.com/itunes-assets/AudioPreview/x.m4a", true},
      {"https://is1-ssl.mzstatic.com/image/thumb/a.jpg", true},
      {"https://CDN.DZCDN.NET/a.mp3", true},
      {"HTTPS://cdn.dzcdn.net/a.mp3", true},
      {"https://cdn.dzcdn.net:8443/a.mp3", true},
      {"https://@cdn.dzcdn.net/a.mp3", true},
      {"http://cdn.dzcdn.net/a.mp3", false},
      {"https://user@cdn.dzcdn.net/a.mp3", false},
      {"https://user:secret@cdn.dzcdn.net/a.mp3", false},
      {"https://dzcdn.net/a.mp3", false},
      {"https://itunes.apple.com/a.m4a", false},
      {"https://mzstatic.com/a.jpg", false},
      {"https://evildzcdn.net/a.mp3", false},
      {"https://cdn.dzcdn.net.evil.example/a.mp3", false},
      {"https://evil.example/cdn.dzcdn.net/a.mp3", false},
      {"https://evil.example/?u=https://cdn.dzcdn.net/a.mp3", false},
      {"//cdn.dzcdn.net/a.mp3", false},
      {"cdn.dzcdn.net/a.mp3", false},
      {"/a.mp3", false},
      {"https://cdn.dzcdn.net/a b.mp3", false},
      {"https://evil.com%00.dzcdn.net/a.mp3", false},
      {"https://evil.com%2F.dzcdn.net/a.mp3", false},
      {"https://cdn%2Edzcdn.net/a.mp3", false},
      {"", false},
      {std::nullopt, false},
  };
  for (const auto& [url, allowed] : cases) {
    SCOPED_TRACE(url.value_or("<absent>"));
    EXPECT_EQ(MediaUrlPolicy::IsAllowedMediaUrl(url), allowed);
  }
}

}  // namespace
}  // namespace cantivale::core
