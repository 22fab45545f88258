#pragma once

#include <QList>
#include <QString>

#include <optional>

// One lesson kept (or being kept) for watching without a network.
struct DownloadRecord
{
    enum class State { Queued, Running, Paused, Done, Failed };

    // "<vimeo id>-<quality>": one download per lesson and rendition.
    QString id;
    QString lessonUrl;
    QString title;
    qint64 quality = 0;
    // The last link the video host gave for the file; asked for again when it has expired. Kept
    // in memory only: a signed link lets anyone fetch the lesson until it expires, so the index
    // on disk leaves it out and a download taken up after a restart asks for a new one.
    QString link;
    // Of the whole file, and what has reached the disk sealed; 0 until the host has said.
    qint64 size = 0;
    qint64 done = 0;
    QString contentType;
    State state = State::Queued;
    // Why it failed or paused, as the student reads it.
    QString message;
    // The poster's bytes sit beside the file, so the list shows it with no network.
    bool hasPoster = false;

    QString sealedFile() const { return id + QStringLiteral(".sealed"); }
    QString posterFile() const { return id + QStringLiteral(".poster"); }
    bool operator==(const DownloadRecord &) const = default;
};

// A student's downloads, kept as `index.json` in the student's folder and written whole
// (to a new file moved over the old) after every change, so a crash leaves the old or the new.
// A missing or unreadable index is an empty list; entries of a wrong shape are left out.
namespace DownloadIndex {

inline constexpr qsizetype maximumEntries = 1000;
inline constexpr qint64 maximumFileBytes = 4 * 1024 * 1024;

QList<DownloadRecord> load(const QString &folder);
bool save(const QString &folder, const QList<DownloadRecord> &records);

} // namespace DownloadIndex
