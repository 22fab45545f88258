#pragma once

#include "models/video_chapter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// Reads a video's chapters out of the API's chapters reply: the top-level object's "data" list,
// each element's "title" (text) and "timecode" (whole seconds from the start, 0 or more). A
// reply of another shape fails whole, with nothing partial; titles are cut to
// `maximumTitleLength` and a list longer than `maximumChapters` fails.
namespace VimeoChaptersReply {

inline constexpr qsizetype maximumChapters = 500;
inline constexpr qsizetype maximumTitleLength = 200;

// The chapters by timecode, or the error that stopped the reading.
using Result = std::variant<QList<VideoChapter>, QString>;

Result parse(const QByteArray &body);

} // namespace VimeoChaptersReply
