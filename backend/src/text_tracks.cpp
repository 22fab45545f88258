/*
 * Lists the text tracks of a lesson and generates the WebVTT file of one of them on demand.
 * textTrackFile first asks textTracksOf, so a file can be had exactly for the tracks that are
 * listed. Its cues are numbered captions at a fixed rhythm.
 */
#include "text_tracks.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quorvel::backend {
namespace {

constexpr int clipSeconds = 110;

std::string clock(int seconds, int millis)
{
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d.%03d", seconds / 3600,
                  seconds / 60 % 60, seconds % 60, millis);
    return text.data();
}

std::string lineText(std::string_view language, int line)
{
    if (language == "ar")
        return "التعليق " + std::to_string(line) + " بالعربية";
    return "English caption " + std::to_string(line);
}

} // namespace

std::vector<TextTrack> textTracksOf(std::string_view vimeoId)
{
    if (vimeoId == "824000101")
        return {{"en", "captions", "English CC"}, {"ar", "subtitles", "العربية"}};
    if (vimeoId == "824000102")
        return {{"en", "captions", "English CC"}};
    return {};
}

std::optional<std::string> textTrackFile(std::string_view vimeoId, std::string_view language)
{
    const std::vector<TextTrack> tracks = textTracksOf(vimeoId);
    if (std::ranges::none_of(tracks,
                             [&](const TextTrack &track) { return track.language == language; }))
        return std::nullopt;
    std::string file = "WEBVTT\n\n";
    int line = 0;
    // Starts run 0, 4 and so on up to 104, which makes 27 cues; 108 is left out since 108 + 4
    // passes 110. The last cue lasts from 00:01:44.000 to 00:01:47.500, half a second short of its
    // slot.
    for (int start = 0; start + 4 <= clipSeconds; start += 4) {
        ++line;
        file += std::to_string(line) + "\n" + clock(start, 0) + " --> " + clock(start + 3, 500) +
                "\n" + lineText(language, line) + "\n\n";
    }
    return file;
}

} // namespace quorvel::backend
