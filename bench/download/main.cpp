// Download throughput beside curl: fetches the reference back-end's 1080p clip with the
// program's transfer (HTTPS, sealed to disk as it arrives) and with curl (to /dev/null), one
// after the other, five rounds, and prints the medians and spreads in MB/s and their ratio.
//   QUORVEL_TEST_BACKEND_DIR=build-rel/test-backend build-rel/bench/download_probe
// (the folder of a running reference back-end, as scripts/backend-start.sh leaves it).

#include "core/config/app_config.h"
#include "core/network/network_access.h"
#include "core/sealed/sealed_key.h"
#include "presentation/downloads/download_transfer.h"
#include "test_environment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Asks the API for one video, waiting in a local event loop, and returns the link of the first
// file whose rendition is "1080p", or an empty string when the answer lists none.
QString link1080()
{
    QNetworkRequest request(
        QUrl(AppConfig::instance().vimeoApiBase.toString() + QStringLiteral("videos/824000101")));
    request.setSslConfiguration(NetworkAccess::sslConfiguration());
    request.setRawHeader("Authorization",
                         "Bearer " + AppConfig::instance().vimeoAccessToken().toLatin1());
    QNetworkReply *reply = NetworkAccess::manager()->get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Only schedules the deletion, which waits for control to return to an event loop, so the body
    // can still be read below.
    reply->deleteLater();
    const QJsonArray files = QJsonDocument::fromJson(reply->readAll())["files"].toArray();
    for (const QJsonValue &file : files)
        if (file[QStringLiteral("rendition")].toString() == QLatin1String("1080p"))
            return file[QStringLiteral("link")].toString();
    return {};
}

// Returns megabytes (10^6 bytes) per second, or 0 unless the transfer ended as Done. `bytes` is
// written either way, and curl() needs it because its own output is thrown away.
double ours(const QString &link, const QString &path, const QByteArray &key, qint64 *bytes)
{
    // The rounds share one path, so the previous round's file is removed before the clock starts.
    QFile::remove(path);
    DownloadTransfer transfer(NetworkAccess::manager(), {link, path, key, 0, {}});
    QEventLoop loop;
    bool done = false;
    QObject::connect(&transfer, &DownloadTransfer::finished, &loop,
                     [&](DownloadTransfer::Outcome outcome) {
                         done = outcome == DownloadTransfer::Outcome::Done;
                         loop.quit();
                     });
    QElapsedTimer timer;
    timer.start();
    transfer.start();
    // A transfer that is Done before start() returns has already called quit(), which has no
    // effect on a loop not yet running; exec() would then wait for a signal that has passed.
    if (!done)
        loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    *bytes = transfer.size();
    // For example, 250,000,000 bytes in 2 s give 125 MB/s.
    return done ? double(*bytes) / 1e6 / seconds : 0;
}

// The time includes starting the process. With -f an HTTP error gives a non-zero exit code, so it
// counts as 0, as does a run over 120 s.
double curl(const QString &link, qint64 bytes)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("curl"),
                  {QStringLiteral("-sSf"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                   QStringLiteral("--cacert"), AppConfig::instance().extraCaCertificates.value(0),
                   link});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return 0;
    return double(bytes) / 1e6 / (double(timer.nsecsElapsed()) / 1e9);
}

// Takes a copy, so sorting leaves the caller's rounds in order. The list must not be empty; five
// values give the one at index 2.
double median(QList<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment::prepare("DownloadProbe");
    QCoreApplication app(argc, argv);
    if (!TestEnvironment::useReferenceBackend()) {
        std::fputs("no reference back-end: set QUORVEL_TEST_BACKEND_DIR\n", stderr);
        return 2;
    }
    QTemporaryDir dir;
    const QByteArray key = SealedKey::generate();
    QList<double> oursRates;
    QList<double> curlRates;
    for (int round = 0; round < 5; ++round) {
        // A new link each round: links expire.
        const QString link = link1080();
        qint64 bytes = 0;
        oursRates << ours(link, dir.filePath(QStringLiteral("clip.sealed")), key, &bytes);
        curlRates << curl(link, bytes);
        std::printf("round %d: ours %.0f MB/s, curl %.0f MB/s\n", round + 1, oursRates.last(),
                    curlRates.last());
    }
    // Largest minus smallest: 90, 100 and 120 give 30. A failed round is kept as 0 and so widens
    // it.
    const auto spread = [](const QList<double> &values) {
        return *std::ranges::max_element(values) - *std::ranges::min_element(values);
    };
    // The ratio is between the two medians, not a median of per-round ratios; above 1 the
    // program's transfer was faster.
    std::printf("median: ours %.0f MB/s (spread %.0f), curl %.0f MB/s (spread %.0f), "
                "ratio %.2f\n",
                median(oursRates), spread(oursRates), median(curlRates), spread(curlRates),
                median(oursRates) / median(curlRates));
    return 0;
}
