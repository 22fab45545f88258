/*
 * Keeps one student's offline lesson downloads as a Qt list model and runs their transfers.
 * setStudent first loads the key, the folder and the saved index. Control then circles: runNext
 * starts queued records up to the limit, startTransfer runs one, and onTransferFinished settles
 * its record and calls runNext again. A missing or expired link detours through refreshLink, which
 * queues the record again with a new one. The shared state is m_records, which is shown and saved,
 * and m_transfers, which tells who holds a running place; both are looked up by id, since rows
 * move. A finished download reaches the player as an offline link that sourceFor opens.
 */
#include "presentation/downloads/download_queue.h"

#include "core/config/app_config.h"
#include "core/network/links/network_link.h"
#include "core/network/network_access.h"
#include "core/sealed/sealed_reader.h"
#include "core/utils/alerts.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/downloads/download_folder.h"
#include "data/sources/local/downloads/offline_keys.h"
#include "data/sources/local/hive_helper.h"
#include "domain/models/vimeo_link.h"
#include "presentation/downloads/sealed_byte_source.h"
#include "zantu.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSaveFile>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcDownloads, "quorvel.downloads")

constexpr qint64 maximumPosterBytes = 2 * 1024 * 1024;

// Indexed by int(record.state), so the names must stay in the order of the DownloadRecord::State
// enumerators. QML sees these words through StateRole and stateFor.
const QStringList stateNames = {QStringLiteral("queued"), QStringLiteral("running"),
                                QStringLiteral("paused"), QStringLiteral("done"),
                                QStringLiteral("failed")};

QString unreachable()
{
    return QStringLiteral("The lesson's file cannot be reached now; try again later.");
}

QString noNewLink()
{
    return QStringLiteral("The lesson's new link could not be had; resume to try again.");
}

QString qualityGone()
{
    return QStringLiteral("This quality is no longer offered; download another.");
}

Zantu::Headers vimeoHeaders()
{
    return {{QStringLiteral("Authorization"),
             QStringLiteral("Bearer ") + AppConfig::instance().vimeoAccessToken()}};
}

QString damagedMessage()
{
    return QStringLiteral("The download was damaged; download it again.");
}

QString lastQualityKey()
{
    return QStringLiteral("downloadQuality");
}

// One lesson at one quality is one download: Vimeo id 123 at quality 720 gives "123-720", so the
// same lesson at 1080 is a separate record. Empty when the URL yields no Vimeo id, which makes
// download return without adding anything.
QString idOf(const QString &lessonUrl, qint64 quality)
{
    const QString vimeoId = vimeoIdFromUrl(lessonUrl);
    return vimeoId.isEmpty() ? QString() : vimeoId + QLatin1Char('-') + QString::number(quality);
}

} // namespace

DownloadQueue::DownloadQueue(QObject *parent) : QAbstractListModel(parent) {}

// Created on first use and never deleted, so C++ callers and QML share the same queue for the
// whole run.
DownloadQueue *DownloadQueue::instance()
{
    static auto *queue = new DownloadQueue;
    return queue;
}

DownloadQueue *DownloadQueue::create(QQmlEngine *, QJSEngine *)
{
    DownloadQueue *queue = instance();
    // Without this the QML engine could take ownership of the singleton and delete it while C++
    // still uses it.
    QJSEngine::setObjectOwnership(queue, QJSEngine::CppOwnership);
    return queue;
}

bool DownloadQueue::enabled() const
{
    return AppConfig::instance().offlineLessons;
}

qint64 DownloadQueue::lastQuality() const
{
    // The quality is stored as text; a missing or non-numeric entry gives 0.
    return HiveHelper::readText(lastQualityKey()).value_or(QString()).toLongLong();
}

QString DownloadQueue::sizeText(double bytes)
{
    constexpr double kilo = 1000.0;
    if (bytes < kilo * kilo)
        return QStringLiteral("%1 KB").arg(qRound64(bytes / kilo));
    if (bytes < kilo * kilo * kilo)
        return QStringLiteral("%1 MB").arg(bytes / (kilo * kilo), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(bytes / (kilo * kilo * kilo), 0, 'f', 1);
}

// Sums the bytes held so far, not the full sizes: a finished 300 MB download and 50 MB of an
// unfinished one count as 350 MB.
qint64 DownloadQueue::totalBytes() const
{
    qint64 total = 0;
    for (const DownloadRecord &record : m_records)
        total += record.done;
    return total;
}

int DownloadQueue::rowCount(const QModelIndex &parent) const
{
    // A flat list: its rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant DownloadQueue::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const DownloadRecord &record = m_records.at(index.row());
    switch (role) {
    case IdRole:
        return record.id;
    case Qt::DisplayRole:
    case TitleRole:
        return record.title;
    case QualityRole:
        return record.quality;
    case SizeRole:
        return record.size;
    case DoneRole:
        return record.done;
    case StateRole:
        return stateNames.at(int(record.state));
    case MessageRole:
        return record.message;
    case PosterRole:
        // The file name alone says nothing about whether the poster was stored, so hasPoster
        // decides; keepPoster sets it only once the file is committed.
        return record.hasPoster
                   ? QUrl::fromLocalFile(m_folder + QLatin1Char('/') + record.posterFile())
                   : QUrl();
    case LessonUrlRole:
        return record.lessonUrl;
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadQueue::roleNames() const
{
    return {{IdRole, "downloadId"},   {TitleRole, "title"},   {QualityRole, "quality"},
            {SizeRole, "size"},       {DoneRole, "done"},     {StateRole, "state"},
            {MessageRole, "message"}, {PosterRole, "poster"}, {LessonUrlRole, "lessonUrl"}};
}

int DownloadQueue::indexOf(const QString &id) const
{
    for (int row = 0; row < m_records.size(); ++row)
        if (m_records.at(row).id == id)
            return row;
    return -1;
}

// Call after altering a record in place. No roles are named in dataChanged, so views reread all of
// them, and the total follows because it is built from the records' done bytes.
void DownloadQueue::changed(int row)
{
    emit dataChanged(index(row), index(row));
    emit totalsChanged();
}

// Without a student there is no folder and nothing is written. A failed write is only logged: the
// list in memory stays in force and the next save writes it whole again.
void DownloadQueue::save()
{
    if (!m_folder.isEmpty() && !DownloadIndex::save(m_folder, m_records))
        qCWarning(lcDownloads) << "the downloads' index could not be written";
}

// Swaps the whole queue over to another student; an empty id only signs out. m_wantedStudent
// changes at once, while m_student, the folder and the key stay empty until the key has arrived.
// The id is taken by value because the coroutine still reads it after being suspended.
QCoro::Task<> DownloadQueue::setStudent(QString studentId)
{
    // The sign-in's token and its user arrive one after the other, both naming the student.
    if (studentId == m_wantedStudent)
        co_return;
    m_wantedStudent = studentId;
    // Must come before the fields are cleared: stopAll saves the index, and that needs the old
    // student's folder and records.
    stopAll(DownloadRecord::State::Queued);
    beginResetModel();
    m_student.clear();
    m_folder.clear();
    m_key.clear();
    m_records.clear();
    endResetModel();
    emit studentChanged();
    emit totalsChanged();
    if (studentId.isEmpty() || !enabled())
        co_return;
    // The queue may be destroyed during the wait, so after each co_await this pointer is tested
    // before a member is touched.
    const QPointer<DownloadQueue> self(this);
    const auto key = co_await OfflineKeys::keyFor(studentId, true);
    // Another student asked for meanwhile wins.
    if (!self || m_wantedStudent != studentId)
        co_return;
    const QString folder = key ? DownloadFolder::forStudent(studentId) : QString();
    if (!key || folder.isEmpty()) {
        // Asked again later (the next sign-in), the store or the disk may answer.
        m_wantedStudent.clear();
        co_return;
    }
    beginResetModel();
    m_student = studentId;
    m_folder = folder;
    m_key = *key;
    m_records = DownloadIndex::load(folder);
    // A record saved as Running has no transfer behind it after a load, and runNext picks up only
    // Queued ones, so it would otherwise stay stuck.
    for (DownloadRecord &record : m_records)
        if (record.state == DownloadRecord::State::Running)
            record.state = DownloadRecord::State::Queued;
    endResetModel();
    emit studentChanged();
    emit totalsChanged();
    runNext();
}

// Adds a lesson at one quality, or resumes the record that already has this id. The new record has
// to be in m_records before keepPoster and runNext are called, because both find it there by id.
void DownloadQueue::download(const QString &lessonUrl, const QString &title,
                             const QString &posterUrl, qint64 quality, const QString &link)
{
    if (!available()) {
        Alerts::snack(Alerts::failedKind(),
                      QStringLiteral("Downloads need a signed-in student and the system's secret "
                                     "store."));
        return;
    }
    const QString id = idOf(lessonUrl, quality);
    if (id.isEmpty())
        return;
    // Asked again for one that stopped or failed: it starts over where it can.
    if (const int row = indexOf(id); row >= 0) {
        // Only a failed record takes the new link; a paused one goes on with the link it has, or
        // asks the host in startTransfer if that is empty. For a finished or running download
        // resume does nothing.
        if (m_records.at(row).state == DownloadRecord::State::Failed)
            m_records[row].link = link;
        resume(id);
        return;
    }
    const qint64 free = DownloadFolder::freeBytes();
    // A negative figure for the free space skips the check instead of refusing the download. The
    // size is not known yet; once it is, startTransfer's progress handler checks again.
    if (free >= 0 && free < m_diskMargin) {
        Alerts::snack(Alerts::failedKind(),
                      QStringLiteral("Not enough free space: downloads leave 1 GB free."));
        return;
    }
    if (Box *box = HiveHelper::settingBox()) {
        box->put(lastQualityKey(), QString::number(quality));
        emit lastQualityChanged();
    }
    DownloadRecord record;
    record.id = id;
    record.lessonUrl = lessonUrl;
    record.title = title;
    record.quality = quality;
    record.link = link;
    beginInsertRows({}, int(m_records.size()), int(m_records.size()));
    m_records.append(record);
    endInsertRows();
    emit totalsChanged();
    save();
    keepPoster(id, posterUrl);
    runNext();
}

// Fills the free running places in list order, so older downloads go first. A record waiting for a
// new link holds a place too: with a limit of 2, one transfer and one such wait leave a third
// record queued.
void DownloadQueue::runNext()
{
    if (!available())
        return;
    for (const DownloadRecord &record : std::as_const(m_records)) {
        if (m_transfers.size() >= m_maxRunning)
            return;
        if (record.state == DownloadRecord::State::Queued && !m_transfers.contains(record.id))
            startTransfer(record.id);
    }
}

// The id must be in the list, since the row is used unchecked; runNext passes ids straight from
// m_records. The record is saved as Running before any byte arrives.
void DownloadQueue::startTransfer(const QString &id)
{
    const int row = indexOf(id);
    DownloadRecord &record = m_records[row];
    record.state = DownloadRecord::State::Running;
    record.message.clear();
    changed(row);
    save();
    // Taken up after a restart: the index keeps no link, so the host is asked for one first.
    if (record.link.isEmpty()) {
        refreshLink(id);
        return;
    }
    // The size and content type come from an earlier attempt if there was one; the size is 0 for a
    // record that has not made progress yet.
    auto *transfer =
        new DownloadTransfer(NetworkAccess::manager(),
                             {record.link, m_folder + QLatin1Char('/') + record.sealedFile(), m_key,
                              record.size, record.contentType},
                             this);
    m_transfers.insert(id, transfer);
    // The handlers capture the id and look the row up each time, because removing another download
    // shifts the rows.
    connect(transfer, &DownloadTransfer::progressed, this, [this, id](qint64 done, qint64 size) {
        const int at = indexOf(id);
        if (at < 0)
            return;
        DownloadRecord &current = m_records[at];
        const bool firstSize = current.size == 0;
        current.done = done;
        current.size = size;
        changed(at);
        if (firstSize) {
            const qint64 free = DownloadFolder::freeBytes();
            // What matters is the space left after the remaining bytes are written: 3 GB free, 2.5
            // GB to come and a margin of 1 GB would leave 0.5 GB, so the download fails here.
            if (free >= 0 && free - (size - done) < m_diskMargin) {
                if (const auto transfer = m_transfers.take(id)) {
                    transfer->disconnect(this);
                    transfer->cancel();
                    // The transfer is still emitting the signal being handled, so it may only be
                    // deleted once control is back in the event loop.
                    transfer->deleteLater();
                }
                fail(at, DownloadRecord::State::Failed,
                     QStringLiteral("Not enough free space: downloads leave 1 GB free."));
                return;
            }
            save();
        }
    });
    connect(transfer, &DownloadTransfer::finished, this,
            [this, id, transfer](DownloadTransfer::Outcome outcome, const QString &message) {
                // The place is given up before onTransferFinished calls runNext, or the finished
                // transfer would still count towards the limit. The comparison spares an entry
                // that by now belongs to another transfer of the same id.
                if (m_transfers.value(id) == transfer)
                    m_transfers.remove(id);
                const int at = indexOf(id);
                if (at >= 0) {
                    // Copied over before onTransferFinished runs, which sets done from size and
                    // saves the record.
                    m_records[at].contentType = transfer->contentType();
                    m_records[at].size = transfer->size();
                }
                transfer->deleteLater();
                onTransferFinished(id, outcome, message);
            });
    transfer->start();
}

// Turns a transfer's outcome into the record's next state and then fills the free place. Paused
// keeps the partial file for resume, while damaged or changed content is deleted and counted from
// 0 again.
void DownloadQueue::onTransferFinished(const QString &id, DownloadTransfer::Outcome outcome,
                                       const QString &message)
{
    const int row = indexOf(id);
    if (row < 0) {
        runNext();
        return;
    }
    switch (outcome) {
    case DownloadTransfer::Outcome::Done: {
        DownloadRecord &record = m_records[row];
        m_refreshes.remove(id);
        // The whole file is checked before the record becomes Done, since offlineLinkFor and
        // sourceFor offer Done records for playing.
        const auto problem =
            SealedReader::verify(m_folder + QLatin1Char('/') + record.sealedFile(), m_key);
        if (problem != SealedReader::Problem::None) {
            QFile::remove(m_folder + QLatin1Char('/') + record.sealedFile());
            record.done = 0;
            fail(row, DownloadRecord::State::Failed, damagedMessage());
            break;
        }
        record.state = DownloadRecord::State::Done;
        record.done = record.size;
        record.message.clear();
        changed(row);
        save();
        emit downloadFinished(id);
        break;
    }
    case DownloadTransfer::Outcome::LinkExpired:
        // The record stays Running. refreshLink puts its placeholder into m_transfers before it
        // first waits, so the runNext below does not give the place away.
        refreshLink(id);
        break;
    case DownloadTransfer::Outcome::Changed:
        QFile::remove(m_folder + QLatin1Char('/') + m_records[row].sealedFile());
        m_records[row].done = 0;
        fail(row, DownloadRecord::State::Failed, message);
        break;
    case DownloadTransfer::Outcome::DiskFull:
    case DownloadTransfer::Outcome::Broken:
        fail(row, DownloadRecord::State::Paused, message);
        break;
    case DownloadTransfer::Outcome::Cancelled:
        // Nobody failed here, so the record keeps the state it has.
        break;
    }
    runNext();
}

// Shared by both ways of stopping: Paused and Failed differ only in the state passed in. The
// message stays on the record until a later step clears it.
void DownloadQueue::fail(int row, DownloadRecord::State state, const QString &message)
{
    DownloadRecord &record = m_records[row];
    record.state = state;
    record.message = message;
    changed(row);
    save();
    qCInfo(lcDownloads).noquote() << "download" << record.id << "stopped:" << message;
    emit downloadStopped(record.id, message);
}

// Asks the host for the lesson's links again and requeues the record with the one of its own
// quality. On any other answer the record stops with a message.
QCoro::Task<> DownloadQueue::refreshLink(QString id)
{
    const QPointer<DownloadQueue> self(this);
    const int row = indexOf(id);
    // Counts the requests per download, so a host whose new links keep expiring cannot make it
    // loop for ever. The count starts afresh after a finished transfer or a resume.
    if (++m_refreshes[id] > maximumRefreshes) {
        m_refreshes.remove(id);
        fail(row, DownloadRecord::State::Paused, unreachable());
        co_return;
    }
    const QString student = m_student;
    // A copy, because the list may change or be reloaded while the host is asked.
    const DownloadRecord record = m_records.at(row);
    m_transfers.insert(id, nullptr); // holds its place in the queue while the host answers
    const Zantu zantu(AppConfig::instance().vimeoApiBase, NetworkAccess::manager(),
                      NetworkAccess::sslConfiguration());
    const VimeoFilesReply::Result result = co_await zantu.getPrivateVimeoVideoQualityUrls(
        vimeoIdFromUrl(record.lessonUrl), vimeoHeaders());
    // With another student set, stopAll has already cleared the placeholder, and an entry under
    // this id could belong to the new list, so nothing is touched.
    if (!self || m_student != student)
        co_return;
    m_transfers.remove(id);
    const int at = indexOf(id);
    // Paused or removed during the wait: the answer is dropped, and the place just freed goes to
    // the next record.
    if (at < 0 || m_records.at(at).state != DownloadRecord::State::Running) {
        runNext();
        co_return;
    }
    const auto *renditions = std::get_if<QList<VideoQalityUrl>>(&result);
    if (!renditions) {
        fail(at, DownloadRecord::State::Paused, noNewLink());
        runNext();
        co_return;
    }
    // Only the exact quality will do, because it is part of the record's id and the bytes already
    // stored belong to that rendition.
    const auto same = std::ranges::find(*renditions, record.quality, &VideoQalityUrl::quality);
    if (same == renditions->end()) {
        fail(at, DownloadRecord::State::Failed, qualityGone());
        runNext();
        co_return;
    }
    m_records[at].link = same->url();
    m_records[at].state = DownloadRecord::State::Queued;
    save();
    runNext();
}

// Fetches the poster beside the download, which neither waits for it nor fails with it: on any
// error the record simply goes without one.
QCoro::Task<> DownloadQueue::keepPoster(QString id, QString posterUrl)
{
    const QUrl link = NetworkLink::https(posterUrl);
    if (link.isEmpty())
        co_return;
    const QPointer<DownloadQueue> self(this);
    const QString folder = m_folder;
    QNetworkRequest request(link);
    request.setSslConfiguration(NetworkAccess::sslConfiguration());
    request.setTransferTimeout(DownloadTransfer::stallMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = NetworkAccess::manager()->get(request);
    // One byte over the limit is enough to tell a poster that is too large from one of exactly the
    // limit, without holding the rest in memory.
    reply->setReadBufferSize(maximumPosterBytes + 1);
    co_await qCoro(reply).waitForFinished();
    // Deletion waits for the event loop, so the reply can still be read below, and it is released
    // on every early return.
    reply->deleteLater();
    const QByteArray bytes = reply->read(maximumPosterBytes + 1);
    // A different folder means that another student was set meanwhile, and the poster must not
    // land among that student's files.
    if (!self || m_folder != folder || reply->error() != QNetworkReply::NoError ||
        bytes.size() > maximumPosterBytes)
        co_return;
    const int row = indexOf(id);
    if (row < 0)
        co_return;
    // QSaveFile puts the file in place only on commit, so a failed write leaves no half poster
    // behind.
    QSaveFile file(folder + u'/' + m_records.at(row).posterFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        co_return;
    m_records[row].hasPoster = true;
    changed(row);
    save();
}

// Takes back a finished download whose file proved damaged. The record stays listed as Failed, so
// that downloading the same lesson and quality again reuses it from byte 0.
void DownloadQueue::markDamaged(const QString &id)
{
    const int row = indexOf(id);
    if (row < 0 || m_records.at(row).state != DownloadRecord::State::Done)
        return;
    QFile::remove(m_folder + u'/' + m_records.at(row).sealedFile());
    m_records[row].done = 0;
    fail(row, DownloadRecord::State::Failed, damagedMessage());
    Alerts::snack(Alerts::failedKind(),
                  QStringLiteral("This download is damaged and cannot be played whole. Download "
                                 "the lesson again from its page."));
}

void DownloadQueue::pause(const QString &id)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    // During a link refresh the entry is a null placeholder; taking it out is enough, because
    // refreshLink finds the record no longer Running and stops.
    if (const auto transfer = m_transfers.take(id)) {
        // Disconnected first, so that nothing the transfer emits while being cancelled reaches
        // onTransferFinished.
        transfer->disconnect(this);
        transfer->cancel();
        transfer->deleteLater();
    }
    DownloadRecord &record = m_records[row];
    if (record.state == DownloadRecord::State::Done)
        return;
    record.state = DownloadRecord::State::Paused;
    record.message.clear();
    changed(row);
    save();
    runNext();
}

void DownloadQueue::resume(const QString &id)
{
    const int row = indexOf(id);
    // An entry in m_transfers, even a null one, means the download is already under way; queuing
    // it again would start it twice.
    if (row < 0 || m_records.at(row).state == DownloadRecord::State::Done ||
        m_transfers.contains(id))
        return;
    // A resume by hand grants a full new set of link requests.
    m_refreshes.remove(id);
    m_records[row].state = DownloadRecord::State::Queued;
    m_records[row].message.clear();
    changed(row);
    save();
    runNext();
}

// Stops the transfer before deleting its file, then drops the row. Any answer still awaited for
// this id finds no row and is ignored.
void DownloadQueue::remove(const QString &id)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    if (const auto transfer = m_transfers.take(id)) {
        transfer->disconnect(this);
        transfer->cancel();
        transfer->deleteLater();
    }
    m_transfers.remove(id);
    const DownloadRecord record = m_records.at(row);
    QFile::remove(m_folder + QLatin1Char('/') + record.sealedFile());
    QFile::remove(m_folder + QLatin1Char('/') + record.posterFile());
    beginRemoveRows({}, row, row);
    m_records.removeAt(row);
    endRemoveRows();
    emit totalsChanged();
    save();
    runNext();
}

void DownloadQueue::removeAll()
{
    // A copy to walk over, because remove takes entries out of m_records during the loop.
    const QList<DownloadRecord> records = m_records;
    for (const DownloadRecord &record : records)
        remove(record.id);
}

// Stops the transfers without dataChanged signals; setStudent resets the model right afterwards.
void DownloadQueue::stopAll(DownloadRecord::State to)
{
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        // A null entry is a record waiting for a link. It stays Running in the saved index, and
        // the next load turns it back into Queued.
        if (!it.value())
            continue;
        it.value()->disconnect(this);
        it.value()->cancel();
        it.value()->deleteLater();
        const int row = indexOf(it.key());
        if (row >= 0)
            m_records[row].state = to;
    }
    m_transfers.clear();
    save();
}

// Picks the best finished quality: with 720 and 1080 done and 1440 still running, the link names
// the 1080 record. Empty when none is finished.
QString DownloadQueue::offlineLinkFor(const QString &lessonUrl) const
{
    const DownloadRecord *best = nullptr;
    for (const DownloadRecord &record : m_records)
        if (record.lessonUrl == lessonUrl && record.state == DownloadRecord::State::Done &&
            (!best || record.quality > best->quality))
            best = &record;
    return best ? QLatin1String(offlineScheme) + QLatin1Char(':') + best->id : QString();
}

// A finished quality outweighs the others: a failed 1080 listed before a done 720 gives "done".
// With none finished the first record's state counts, and no record gives an empty text.
QString DownloadQueue::stateFor(const QString &lessonUrl) const
{
    QString state;
    for (const DownloadRecord &record : m_records)
        if (record.lessonUrl == lessonUrl &&
            (state.isEmpty() || record.state == DownloadRecord::State::Done))
            state = stateNames.at(int(record.state));
    return state;
}

// The first record in list order counts, whatever its state; 0 means the lesson is not in the
// queue.
qint64 DownloadQueue::qualityFor(const QString &lessonUrl) const
{
    for (const DownloadRecord &record : m_records)
        if (record.lessonUrl == lessonUrl)
            return record.quality;
    return 0;
}

bool DownloadQueue::isOfflineLink(const QString &link)
{
    return link.startsWith(QLatin1String(offlineScheme) + QLatin1Char(':'));
}

MediaSources::Factory DownloadQueue::sourceFor(const QString &offlineLink) const
{
    if (!isOfflineLink(offlineLink))
        return {};
    // Everything after the first colon is the id, the reverse of what offlineLinkFor joins
    // together.
    const int row = indexOf(offlineLink.section(QLatin1Char(':'), 1));
    if (row < 0 || m_records.at(row).state != DownloadRecord::State::Done)
        return {};
    const QString path = m_folder + QLatin1Char('/') + m_records.at(row).sealedFile();
    const QByteArray key = m_key;
    // The factory owns copies of the path and the key, so it does not depend on the queue's
    // current student. Each call opens its own reader, and a file that cannot be opened gives
    // null.
    return [path, key]() -> std::unique_ptr<MpvByteSource> {
        auto reader = SealedReader::open(path, key);
        if (!reader)
            return nullptr;
        return std::make_unique<SealedByteSource>(std::move(reader));
    };
}

QCoro::Task<> DownloadQueue::forgetStudent(QString studentId)
{
    // Signing out comes first: it stops the transfers and saves the index into the student's
    // folder, which would otherwise happen after the folder was deleted.
    if (studentId == m_student)
        co_await setStudent(QString());
    DownloadFolder::remove(studentId);
    co_await OfflineKeys::remove(studentId);
}

void DownloadQueue::removeEverything()
{
    DownloadFolder::remove(QString());
}
