/*
 * Converts a student's downloads to and from a compact JSON array. Loading checks each entry by
 * itself, so a bad one costs only itself, while saving replaces the old file only at the commit.
 * The link is not written, so a loaded record has an empty one.
 */
#include "data/sources/local/downloads/download_index.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString indexName = QStringLiteral("/index.json");

// Must keep the order of DownloadRecord::State, because positions are cast to the enum and back:
// "paused" at index 2 is State::Paused. The names are also what saved indexes contain.
const QStringList stateNames = {QStringLiteral("queued"), QStringLiteral("running"),
                                QStringLiteral("paused"), QStringLiteral("done"),
                                QStringLiteral("failed")};

std::optional<DownloadRecord> fromJson(const QJsonObject &object)
{
    // The id becomes part of the sealed and poster file names, so this shape keeps slashes and
    // dots out: "12345-720" passes, "../5-720" does not.
    static const QRegularExpression idShape(QStringLiteral("^[0-9]{1,20}-[0-9]{1,6}$"));
    DownloadRecord record;
    record.id = object.value(QStringLiteral("id")).toString();
    const qsizetype state = stateNames.indexOf(object.value(QStringLiteral("state")).toString());
    if (!idShape.match(record.id).hasMatch() || state < 0)
        return std::nullopt;
    record.state = DownloadRecord::State(state);
    record.lessonUrl = object.value(QStringLiteral("lessonUrl")).toString();
    record.title = object.value(QStringLiteral("title")).toString().left(1000);
    record.quality = object.value(QStringLiteral("quality")).toInteger();
    record.size = object.value(QStringLiteral("size")).toInteger();
    record.done = object.value(QStringLiteral("done")).toInteger();
    record.contentType = object.value(QStringLiteral("contentType")).toString().left(200);
    record.message = object.value(QStringLiteral("message")).toString().left(1000);
    record.hasPoster = object.value(QStringLiteral("hasPoster")).toBool();
    // Absent numbers read as 0, so a download whose size is still unknown passes with 0 of 0. One
    // with 501 of 500 bytes done is dropped.
    if (record.size < 0 || record.done < 0 || record.done > record.size)
        return std::nullopt;
    return record;
}

QJsonObject toJson(const DownloadRecord &record)
{
    return {{QStringLiteral("id"), record.id},
            {QStringLiteral("lessonUrl"), record.lessonUrl},
            {QStringLiteral("title"), record.title},
            {QStringLiteral("quality"), record.quality},
            {QStringLiteral("size"), record.size},
            {QStringLiteral("done"), record.done},
            {QStringLiteral("contentType"), record.contentType},
            {QStringLiteral("state"), stateNames.at(int(record.state))},
            {QStringLiteral("message"), record.message},
            {QStringLiteral("hasPoster"), record.hasPoster}};
}

} // namespace

QList<DownloadRecord> DownloadIndex::load(const QString &folder)
{
    QFile file(folder + indexName);
    // The size is checked before readAll(), so an oversized index is not read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileBytes)
        return {};
    QList<DownloadRecord> records;
    // Broken JSON, or a top level that is not an array, gives an empty array here and so an empty
    // list.
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    for (const auto &value : entries) {
        // Only accepted records count towards the limit.
        if (records.size() == maximumEntries)
            break;
        if (const auto record = fromJson(value.toObject()))
            records.append(*record);
    }
    return records;
}

bool DownloadIndex::save(const QString &folder, const QList<DownloadRecord> &records)
{
    QJsonArray array;
    for (const DownloadRecord &record : records)
        array.append(toJson(record));
    QSaveFile file(folder + indexName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and leaves the old index in place.
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    return file.commit();
}
