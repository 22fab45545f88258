#pragma once

#include "models/video_quality_url.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// Reads the encoded files out of a Vimeo video reply: the top-level object's "files" list,
// each element's "rendition" label ("1080p" gives 1080) and "link". Elements whose label
// gives no number, or 0, are skipped; anything else malformed fails the whole reply, with
// nothing partial.
namespace VimeoFilesReply {

// The renditions in the reply's order, or the error that stopped the reading.
using Result = std::variant<QList<VideoQalityUrl>, QString>;

Result parse(const QByteArray &body);

} // namespace VimeoFilesReply
