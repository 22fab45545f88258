// The appearance chosen on a full disk: the program goes on with the choices in memory, the
// settings box stays a box that reads whole, and the student is told once that the choices will
// not be kept.

#include "box.h"
#include "box_reader.h"
#include "constrained_disk.h"
#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "data/sources/local/hive_helper.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "test_environment.h"
#include "test_files.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

class SettingsOnAFullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_disk.reset(); }
    void theChoicesLastTheRunAndTheStudentIsToldOnce();

private:
    QString boxFile() const { return m_disk->folder() + QStringLiteral("/settings.box"); }

    std::unique_ptr<ConstrainedDisk> m_disk;
};

void SettingsOnAFullDiskTest::initTestCase()
{
    m_disk = std::make_unique<ConstrainedDisk>(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY2(m_disk->isValid(), qPrintable(m_disk->error()));
    {
        auto earlierRun = Box::open(m_disk->folder(), QStringLiteral("settings"));
        QCOMPARE(earlierRun.status, Box::OpenStatus::Opened);
        QVERIFY(earlierRun.box->put(QStringLiteral("isDark"), true));
        QVERIFY(earlierRun.box->flush());
    }
    QCOMPARE(QCoro::waitFor(HiveHelper::init()).status, HiveHelper::OpenStatus::Opened);
    Alerts::instance()->setSnackDuration(600000);
}

void SettingsOnAFullDiskTest::theChoicesLastTheRunAndTheStudentIsToldOnce()
{
    QVERIFY(m_disk->fill());
    QSignalSpy snacks(Alerts::instance(), &Alerts::snackRequested);
    SettingsCubit *settings = SettingsCubit::instance();
    settings->getTheme();
    QCOMPARE(Utils::instance()->appMode(), Utils::AppMode::Dark);

    // A colour dragged across the picker, far more than what is left of the box's last block on
    // the full disk, then the switch to light mode.
    for (int step = 0; step < 400; ++step)
        settings->changeTheme(QStringLiteral("ff%1").arg(0x0d4a00 + step, 6, 16, QLatin1Char('0')));
    settings->changeBrightness(false);
    HiveHelper::flush();
    QTRY_COMPARE(snacks.size(), 1);
    QCOMPARE(snacks.first().at(0).value<Alerts::SnakState>(), Alerts::SnakState::failed);
    QCOMPARE(snacks.first().at(1).toString(),
             QStringLiteral("Your settings cannot be written to disk: your choices are kept only "
                            "until Quorvel closes."));

    settings->changeBrightness(true);
    settings->changeBrightness(false);
    HiveHelper::flush();
    // The announcements of the writes just flushed are already posted.
    QCoreApplication::processEvents();
    QCOMPARE(snacks.size(), 1);

    QCOMPARE(HiveHelper::readBool(QStringLiteral("isDark")), std::optional(false));
    QCOMPARE(Utils::instance()->appMode(), Utils::AppMode::Light);
    settings->getTheme();
    QCOMPARE(Utils::instance()->appMode(), Utils::AppMode::Light);
    const QByteArray stored = TestFiles::read(boxFile());
    QCOMPARE(readBox(stored).validBytes, stored.size());
}

QUORVEL_TEST_MAIN(SettingsOnAFullDiskTest)
#include "tst_settings_on_a_full_disk.moc"
