// Texts from the network are kept only as long as a screen shows them: a title or a failure
// message of megabytes from a broken or hostile back-end must not reach the layout whole.
#include "core/utils/alerts.h"
#include "domain/models/shown_text.h"
#include "domain/models/video.h"
#include "domain/models/video_category.h"
#include "test_environment.h"

#include <QJsonObject>
#include <QTest>

class ShownTextTest : public QObject
{
    Q_OBJECT

private slots:
    void capsLongTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        const QString ellipsis(QChar(0x2026));
        QTest::newRow("short") << QStringLiteral("Algebra") << QStringLiteral("Algebra");
        QTest::newRow("exactly the maximum")
            << QString(300, QLatin1Char('a')) << QString(300, QLatin1Char('a'));
        QTest::newRow("one over") << QString(301, QLatin1Char('a'))
                                  << QString(299, QLatin1Char('a')) + ellipsis;
        QTest::newRow("megabytes") << QString(20 * 1024 * 1024, QLatin1Char('x'))
                                   << QString(299, QLatin1Char('x')) + ellipsis;
        // A character outside the basic plane is two UTF-16 units: never cut in half.
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("pair at the cut") << QString(298, QLatin1Char('a')) + face + face
                                         << QString(298, QLatin1Char('a')) + ellipsis;
    }
    void capsLongTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ShownText::capped(text), shown);
    }

    void recordsAndMessagesKeepOnlyWhatIsShown()
    {
        const QString huge(20 * 1024 * 1024, QLatin1Char('t'));
        const Video lesson = Video::fromJson({{QStringLiteral("title"), huge}});
        QCOMPARE(lesson.title->size(), ShownText::maximumLength);
        const VideoCategory category = VideoCategory::fromJson({{QStringLiteral("name"), huge}});
        QCOMPARE(category.name->size(), ShownText::maximumLength);

        Alerts::snack(Alerts::SnakState::failed, huge);
        QCOMPARE(Alerts::instance()->snackMessage().size(), ShownText::maximumLength);
    }
};

QUORVEL_TEST_MAIN(ShownTextTest)
#include "tst_shown_text.moc"
