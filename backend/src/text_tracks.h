#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::backend {

// A lesson's text track as the video host lists it; its file is made on request.
struct TextTrack
{
    std::string language; // "en", "ar"
    std::string kind;     // "captions" or "subtitles"
    std::string name;
};

// The first lesson has two tracks, the second one, every other lesson none, so that a client
// meets each case on the first page of lessons.
std::vector<TextTrack> textTracksOf(std::string_view vimeoId);

// The WebVTT file of a lesson's track in `language`, timed like the clips' embedded track (a
// line every 4 s for 110 s), or none when the lesson has no such track.
std::optional<std::string> textTrackFile(std::string_view vimeoId, std::string_view language);

} // namespace quorvel::backend
