// Finds the video id in a YouTube or YouTube Music link: short links,
// watch links and the shorts, embed and live pages.
//
//   std::string id;
//   YouTubeLinks::TryGetVideoId(uri, id);  // "https://youtu.be/dQw4w9WgXcQ" -> "dQw4w9WgXcQ"
#pragma once

#include <boost/url/url_view.hpp>

#include <string>

namespace cantivale::core {

struct YouTubeLinks {
  // True with the video id of a parsed absolute URI; false with `videoId` empty.
  static bool TryGetVideoId(boost::urls::url_view uri, std::string& videoId);
};

}  // namespace cantivale::core
