/*
 * Maps a student's id to a folder below root(), and creates, deletes or measures there. Creating
 * and removing share folderName(), so both reach the same folder for the same id.
 */
#include "data/sources/local/downloads/download_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

// The folder's name says nothing of the student: a digest of the id.
QString folderName(const QString &studentId)
{
    // 32 hex digits stand for the first 16 bytes of the digest. Slashes or dots in an id never
    // reach the path.
    return QString::fromLatin1(
        QCryptographicHash::hash(studentId.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace

QString DownloadFolder::root()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/downloads");
}

QString DownloadFolder::forStudent(const QString &studentId)
{
    if (studentId.trimmed().isEmpty())
        return {};
    QString path = root() + QLatin1Char('/') + folderName(studentId);
    if (!QDir().mkpath(path))
        return {};
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

bool DownloadFolder::remove(const QString &studentId)
{
    QDir folder(studentId.isEmpty() ? root() : root() + QLatin1Char('/') + folderName(studentId));
    return !folder.exists() || folder.removeRecursively();
}

qint64 DownloadFolder::freeBytes()
{
    // Made first so that the disk is looked up through a path that exists.
    QDir().mkpath(root());
    const QStorageInfo disk(root());
    return disk.isValid() ? disk.bytesAvailable() : -1;
}
