/*
 * Seals random plain bytes with SealedWriter, sometimes tampers with the file, and checks what
 * SealedReader then returns or reports. Most of the work goes through sealed(), which gives back
 * the path of a finished file, and readAll(), which collects a range from an open reader. The
 * tests share one key and one temporary directory, and all but the resume test write to the same
 * file name, so a test has to build its own file before looking at it. Offsets come from
 * SealedFormat: a header, then for each chunk a nonce, the sealed bytes and a tag.
 */
#include "core/sealed/sealed_key.h"
#include "core/sealed/sealed_reader.h"
#include "core/sealed/sealed_writer.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// A lesson kept on disk is sealed chunk by chunk: every part of it can be read alone, and any
// change, cut, reordering or another student's key is found instead of being played.
class SealedFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_key = SealedKey::generate();

    // The size is also the seed, so a given size yields the same bytes on each run and a failure
    // can be repeated. Two calls with one size can't supply two different contents.
    static QByteArray randomBytes(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator generator(size);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        return bytes;
    }

    // Returns an empty string when opening, appending or completing fails, so a caller can check
    // the path before using it. The piece has to be above zero, or the loop would never move
    // forward.
    QString sealed(const QByteArray &plain, qsizetype piece = 7777,
                   const QString &name = QStringLiteral("lesson.sealed"))
    {
        const QString path = m_dir.filePath(name);
        // The writer picks up a file it finds under the path, as the resume tests show, so one
        // left by an earlier test has to go first.
        QFile::remove(path);
        auto writer = SealedWriter::open(path, m_key, plain.size());
        if (!writer)
            return {};
        // Pieces of awkward sizes, as a transfer hands them over.
        for (qsizetype at = 0; at < plain.size(); at += piece)
            if (!writer->append(QByteArrayView(plain).sliced(
                    at, std::min<qsizetype>(piece, plain.size() - at))))
                return {};
        return writer->complete() ? path : QString();
    }

    // Reads on from where the last read ended until the range is full. At the end of the file or
    // on an error it returns what it has so far, so a failed read reaches the caller's comparison
    // as a shorter array.
    static QByteArray readAll(SealedReader &reader, qint64 from, qint64 count)
    {
        QByteArray out;
        QByteArray buffer(100'000, '\0');
        while (out.size() < count) {
            const qint64 got = reader.read(from + out.size(), buffer.data(),
                                           std::min<qint64>(buffer.size(), count - out.size()));
            if (got <= 0)
                break;
            out.append(buffer.constData(), got);
        }
        return out;
    }

    // Flipping the lowest bit changes the byte whatever it held: 0x41 becomes 0x40. A QVERIFY that
    // fails in here records the failure but leaves only this helper, so the calling test still
    // runs on.
    static void changeByte(const QString &path, qint64 at)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(at));
        char byte = 0;
        QVERIFY(file.getChar(&byte));
        QVERIFY(file.seek(at));
        QVERIFY(file.putChar(char(byte ^ 0x01)));
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<qsizetype>("size");
        // How much arrives at once: less than a chunk, or several chunks and a bit.
        QTest::addColumn<qsizetype>("piece");
        const qsizetype chunk = SealedFormat::defaultChunkSize;
        QTest::newRow("one byte") << qsizetype(1) << qsizetype(7777);
        QTest::newRow("one chunk less one") << chunk - 1 << qsizetype(7777);
        QTest::newRow("exactly two chunks") << 2 * chunk << qsizetype(7777);
        QTest::newRow("five and a bit") << 5 * chunk + 123 << qsizetype(7777);
        QTest::newRow("five and a bit, in big pieces") << 5 * chunk + 123 << 2 * chunk + 5;
        QTest::newRow("two chunks, in one piece") << 2 * chunk << 2 * chunk;
    }
    void roundTrip()
    {
        QFETCH(qsizetype, size);
        QFETCH(qsizetype, piece);
        const QByteArray plain = randomBytes(size);
        const QString path = sealed(plain, piece);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // No run of the plain bytes shows through (a single byte would, by chance).
        if (size >= 64)
            QVERIFY(!file.readAll().contains(plain.left(64)));
        auto reader = SealedReader::open(path, m_key);
        QVERIFY(reader);
        QCOMPARE(reader->size(), size);
        QCOMPARE(readAll(*reader, 0, size), plain);
        QCOMPARE(SealedReader::verify(path, m_key), SealedReader::Problem::None);
    }

    // Seeking: any range reads alone, across chunk edges and from the back of the file first.
    void anyPartReadsAlone()
    {
        const qint64 chunk = SealedFormat::defaultChunkSize;
        const QByteArray plain = randomBytes(4 * chunk + 500);
        const QString path = sealed(plain);
        auto reader = SealedReader::open(path, m_key);
        QVERIFY(reader);
        // The first range stops exactly at the last plain byte, the second takes three bytes from
        // either side of a chunk edge, and the third is one whole chunk. A single reader serves
        // them all, so no range may depend on the one before.
        for (const auto &[from, count] : QList<std::pair<qint64, qint64>>{{4 * chunk + 10, 490},
                                                                          {chunk - 3, 6},
                                                                          {2 * chunk, chunk},
                                                                          {0, 1},
                                                                          {3 * chunk + 1, 2}})
            QCOMPARE(readAll(*reader, from, count), plain.mid(from, count));
        char byte = 0;
        // The end of the plain bytes reads as 0; a chunk that fails reads as -1, as
        // changesAreFound checks.
        QCOMPARE(reader->read(plain.size(), &byte, 1), 0);
    }

    void changesAreFound_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("problem");
        // Where the second sealed chunk starts, after the header and one complete chunk. Adding 3
        // lands in its nonce and adding 1000 in its sealed bytes, while taking away 2 lands in the
        // first chunk's tag.
        const qint64 second = SealedFormat::headerSize + SealedFormat::nonceSize +
                              SealedFormat::defaultChunkSize + SealedFormat::tagSize;
        QTest::newRow("header's plain size") << qint64(16) << int(SealedReader::Problem::CutShort);
        QTest::newRow("header's file id") << qint64(30) << int(SealedReader::Problem::Unreadable);
        QTest::newRow("a nonce") << second + 3 << int(SealedReader::Problem::Damaged);
        QTest::newRow("a byte of the picture")
            << second + 1000 << int(SealedReader::Problem::Damaged);
        // A fault met at the first chunk is reported as Unreadable, the same answer a wrong key
        // gets; the same kind of change in a later chunk is Damaged.
        QTest::newRow("a tag") << second - 2 << int(SealedReader::Problem::Unreadable);
    }
    void changesAreFound()
    {
        QFETCH(qint64, offset);
        QFETCH(int, problem);
        const QByteArray plain = randomBytes(3 * SealedFormat::defaultChunkSize);
        const QString path = sealed(plain);
        changeByte(path, offset);
        QCOMPARE(int(SealedReader::verify(path, m_key)), problem);
        if (problem == int(SealedReader::Problem::Damaged)) {
            auto reader = SealedReader::open(path, m_key);
            QVERIFY(reader);
            // The chunks before the change still read; the changed one never does.
            QCOMPARE(readAll(*reader, 0, 100), plain.left(100));
            QByteArray buffer(10, '\0');
            // Opening succeeded, so the damage shows only here. In the nonce row no byte of the
            // picture was altered, yet the whole chunk is refused.
            QCOMPARE(reader->read(SealedFormat::defaultChunkSize + 5, buffer.data(), 10), -1);
            QCOMPARE(reader->problem(), SealedReader::Problem::Damaged);
        }
    }

    void swappedChunksAreFound()
    {
        const qint64 chunk = SealedFormat::defaultChunkSize;
        const QString path = sealed(randomBytes(3 * chunk));
        // Both chunks are full, so their sealed lengths match and the swap moves neither the third
        // chunk nor the end of the file. Each is intact in itself and only its place is wrong; the
        // first place already fails, hence Unreadable.
        const qint64 sealedChunk = SealedFormat::nonceSize + chunk + SealedFormat::tagSize;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(SealedFormat::headerSize));
        const QByteArray first = file.read(sealedChunk);
        const QByteArray second = file.read(sealedChunk);
        QVERIFY(file.seek(SealedFormat::headerSize));
        file.write(second);
        file.write(first);
        file.close();
        QCOMPARE(SealedReader::verify(path, m_key), SealedReader::Problem::Unreadable);
    }

    void aFileCutShortIsFound()
    {
        const QString path = sealed(randomBytes(3 * SealedFormat::defaultChunkSize + 9));
        QFile file(path);
        for (const qint64 cut :
             {qint64(1), qint64(SealedFormat::tagSize + 9 + SealedFormat::nonceSize)}) {
            // The size is read afresh, so the cuts add up: one byte goes first, then as much as
            // the whole last sealed chunk of 9 plain bytes. After the second pass that chunk is
            // gone and the one before it lacks a byte.
            QVERIFY(file.resize(QFileInfo(path).size() - cut));
            QCOMPARE(SealedReader::verify(path, m_key), SealedReader::Problem::CutShort);
            QVERIFY(!SealedReader::open(path, m_key));
        }
    }

    void anotherKeyIsRefused()
    {
        const QString path = sealed(randomBytes(1000));
        SealedReader::Problem problem = SealedReader::Problem::None;
        QVERIFY(!SealedReader::open(path, SealedKey::generate(), &problem));
        QCOMPARE(problem, SealedReader::Problem::Unreadable);
        QVERIFY(!SealedReader::open(path, QByteArray(), &problem));
    }

    // A transfer that stops anywhere carries on from the last whole chunk: a torn chunk at the
    // end is cut, and the file comes out as if written in one go.
    void aBrokenWriteCarriesOn_data()
    {
        QTest::addColumn<qint64>("stopAt");
        QTest::addColumn<qint64>("tornBytes");
        const qint64 chunk = SealedFormat::defaultChunkSize;
        QTest::newRow("inside a chunk") << 2 * chunk + 100 << qint64(0);
        QTest::newRow("on a chunk's edge") << 2 * chunk << qint64(0);
        QTest::newRow("half a chunk written") << 2 * chunk + 100 << chunk / 2;
        QTest::newRow("before the first chunk") << qint64(10) << qint64(0);
    }
    void aBrokenWriteCarriesOn()
    {
        QFETCH(qint64, stopAt);
        QFETCH(qint64, tornBytes);
        const QByteArray plain = randomBytes(4 * SealedFormat::defaultChunkSize + 77);
        const QString path = m_dir.filePath(QStringLiteral("resumed.sealed"));
        QFile::remove(path);
        {
            auto writer = SealedWriter::open(path, m_key, plain.size());
            QVERIFY(writer);
            QVERIFY(writer->append(QByteArrayView(plain).first(stopAt)));
        }
        if (tornBytes > 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write(randomBytes(tornBytes));
        }
        auto writer = SealedWriter::open(path, m_key, plain.size());
        QVERIFY(writer);
        const qint64 from = writer->plainOnDisk();
        // Integer division rounds down to whole chunks: a stop at two chunks and 100 bytes leaves
        // two chunks, a stop at 10 leaves 0. The sender must go on from plainOnDisk(), or those
        // 100 bytes would be missing.
        QCOMPARE(from, stopAt / SealedFormat::defaultChunkSize * SealedFormat::defaultChunkSize);
        QVERIFY(writer->append(QByteArrayView(plain).sliced(from)));
        QVERIFY(writer->complete());
        writer.reset();
        auto reader = SealedReader::open(path, m_key);
        QVERIFY(reader);
        QCOMPARE(readAll(*reader, 0, plain.size()), plain);
    }

    // A finished file opened again to carry on (a download resumed after it had ended) stays
    // as it was.
    void aWholeFileOpenedAgainStaysWhole()
    {
        const QByteArray plain = randomBytes(3 * SealedFormat::defaultChunkSize + 5);
        const QString path = sealed(plain);
        const qint64 length = QFileInfo(path).size();
        {
            auto writer = SealedWriter::open(path, m_key, plain.size());
            QVERIFY(writer);
            QVERIFY(writer->complete());
            QCOMPARE(writer->plainOnDisk(), plain.size());
        }
        QCOMPARE(QFileInfo(path).size(), length);
        QCOMPARE(SealedReader::verify(path, m_key), SealedReader::Problem::None);
    }

    void aFileOfAnotherSizeStartsAgain()
    {
        const QString path = sealed(randomBytes(5000));
        auto writer = SealedWriter::open(path, m_key, 6000);
        QVERIFY(writer);
        // The file on disk was made for 5000 bytes, so none of it counts towards 6000. After that,
        // one byte more than announced is refused.
        QCOMPARE(writer->plainOnDisk(), 0);
        QVERIFY(!writer->append(randomBytes(6001)));
    }
};

QTEST_GUILESS_MAIN(SealedFileTest)
#include "tst_sealed_file.moc"
