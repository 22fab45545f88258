// quorvel-box: shows what a settings box file holds, for support staff and tests.
//   quorvel-box dump FILE
// prints {"entries": {KEY: VALUE, ...}, "numberEntries": {NUMBER: VALUE, ...}, "validBytes": N,
// "fileBytes": M}: the live entries as the program would load them, text keys and number keys
// apart (the number key 7 and the text key "7" are two entries), and where the readable part of
// the file ends. The file is only read, never changed (the program itself cuts an unreadable
// tail when it opens the box). Anything but a regular file of a box's size is refused unread.

#include "box_io.h"
#include "box_reader.h"
#include "box_types.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

QJsonValue toJson(const BoxValue &value)
{
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return QJsonValue::Null;
}

int dump(const char *fileName)
{
    const QString path = QString::fromLocal8Bit(fileName);
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = BoxIo::open(path, O_RDONLY | O_NONBLOCK);
    if (fd >= 0) {
        if (const auto unfit = BoxIo::unfitForBox(fd, maximumBoxBytes)) {
            std::fprintf(stderr, "quorvel-box: cannot read %s: %s\n", fileName, qPrintable(*unfit));
            BoxIo::close(fd);
            return 1;
        }
    }
    const auto bytes = fd < 0 ? std::nullopt : BoxIo::readAll(fd);
    if (!bytes) {
        std::fprintf(stderr, "quorvel-box: cannot read %s: %s\n", fileName,
                     qPrintable(BoxIo::errorText()));
        if (fd >= 0)
            BoxIo::close(fd);
        return 1;
    }
    BoxIo::close(fd);

    const BoxContents contents = readBox(*bytes);
    QJsonObject entries;
    QJsonObject numberEntries;
    for (auto entry = contents.entries.cbegin(); entry != contents.entries.cend(); ++entry) {
        QJsonObject &kind = std::holds_alternative<quint32>(entry.key()) ? numberEntries : entries;
        kind.insert(boxKeyText(entry.key()), toJson(entry.value()));
    }
    const QJsonObject report{{QStringLiteral("entries"), entries},
                             {QStringLiteral("numberEntries"), numberEntries},
                             {QStringLiteral("validBytes"), double(contents.validBytes)},
                             {QStringLiteral("fileBytes"), double(bytes->size())}};
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
        std::fputs("usage: quorvel-box dump FILE\n", stderr);
        return 2;
    }
    return dump(argv[2]);
}
