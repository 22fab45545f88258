#include "core/utils/media_engine.h"

#include <QFile>
#include <QTest>

#include <clocale>
#include <cstring>

namespace {

bool engineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/libmpv.so");
}

} // namespace

// The engine stays out of the process until playback asks for it, and then works.
class TestMediaEngine : public QObject
{
    Q_OBJECT

private slots:
    void startUpLeavesTheEngineUnloaded()
    {
        // This binary links everything the program links: a build that links the engine again
        // would map it here before any call.
        QVERIFY(std::setlocale(LC_NUMERIC, "C.UTF-8"));
        MediaEngine::initialise();
        QCOMPARE(std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C"), 0);
        QVERIFY(!engineMapped());
        QCOMPARE(MediaEngine::api(), nullptr);
    }

    void firstUseLoadsAWorkingEngine()
    {
        QVERIFY(MediaEngine::load());
        QVERIFY(engineMapped());
        const MediaEngine::Api *api = MediaEngine::api();
        QVERIFY(api);
        mpv_handle *player = api->create();
        QVERIFY(player);
        api->destroy(player);
    }

    void laterUsesKeepTheFirstAnswer()
    {
        const MediaEngine::Api *first = MediaEngine::api();
        QVERIFY(MediaEngine::load());
        QCOMPARE(MediaEngine::api(), first);
    }
};

QTEST_GUILESS_MAIN(TestMediaEngine)
#include "tst_media_engine.moc"
