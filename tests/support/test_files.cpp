/*
 * Reads and writes whole files for tests and creates unusual file-system entries, reporting
 * failure through the return value.
 */
#include "test_files.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

QByteArray TestFiles::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestFiles::write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool TestFiles::makeObstacle(const QString &path, Obstacle obstacle)
{
    switch (obstacle) {
    case Obstacle::folder:
        return QDir().mkdir(path);
    case Obstacle::fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Obstacle::sparse3GB: {
        QFile file(path);
        // Growing the file writes no data. The qint64 comes first because 3 * 1024 * 1024 * 1024 =
        // 3221225472 exceeds a 32-bit int.
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(3) * 1024 * 1024 * 1024);
    }
    }
    return false;
}
