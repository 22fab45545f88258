#include "core/media/engine/media_engine.h"
#include "core/media/engine/mpv_engine_interface.h"
#include "test_environment.h"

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

// The engine stays out of the process until a player asks for it, and then works.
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
    }

    void firstUseLoadsAWorkingEngine()
    {
        MpvEngine *engine = MediaEngine::engine();
        QVERIFY(engine);
        QVERIFY(engineMapped());
        std::unique_ptr<MpvSession> session = engine->createSession();
        QVERIFY(session);
        QVERIFY(session->setOption(QStringLiteral("vo"), QStringLiteral("null")));
        QVERIFY(session->initialize());
        QCOMPARE(MediaEngine::engine(), engine);
    }
};

QUORVEL_TEST_MAIN(TestMediaEngine)
#include "tst_media_engine.moc"
