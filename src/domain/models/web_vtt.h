#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// One timed line of a text track: shown from `startMs` until just before `endMs`.
struct WebVttCue
{
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString text;

    friend bool operator==(const WebVttCue &, const WebVttCue &) = default;
};

// Reads a WebVTT file into its cues, sorted by start time (cues that start together keep the
// file's order). The file comes from the network, so everything is bounded: a file above
// `maxBytes` is refused whole, cues past `maxCues` are dropped and a cue's text is cut at
// `maxCueChars`. Markup tags are removed and the five common character references decoded,
// since the text is drawn as plain text. A cue whose timing line does not parse, or that ends
// before it starts, is skipped; only a file without the "WEBVTT" signature fails.
namespace WebVtt {

inline constexpr qsizetype maxBytes = 8 * 1024 * 1024;
inline constexpr qsizetype maxCues = 20000;
inline constexpr qsizetype maxCueChars = 1000;

using Result = std::variant<QList<WebVttCue>, QString>;

Result parse(const QByteArray &file);

} // namespace WebVtt
