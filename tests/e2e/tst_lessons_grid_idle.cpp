// The lessons grid in the real window with a next page on its way (the back-end holds it): the
// next-page spinner turns only while the student can see it, so a grid scrolled back to its
// top costs no processor time.
#include "core/routes/navigator.h"
#include "lesson_pages.h"
#include "scripted_backend.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QTest>

class LessonsGridIdleTest : public QObject
{
    Q_OBJECT

    ScriptedBackend m_backend;
    UiFixture ui;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
    }

    void theNextPageSpinnerTurnsOnlyOnScreen()
    {
        m_backend.server().enqueue(LessonPages::page(10));
        m_backend.server().setDefaultAnswer(
            ScriptedServer::withMode(ScriptedServer::Answer::Mode::silent));
        Navigator::instance()->pushNamedAndRemoveAll(
            QStringLiteral("videos"),
            {{QStringLiteral("cateId"), 3}, {QStringLiteral("title"), QStringLiteral("Algebra")}});
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        // The grid built enough tiles to ask for page 2, which never comes.
        QVERIFY(m_backend.server().waitForRequests(2));
        QQuickItem *grid = ui.onPage(QStringLiteral("lessonGrid"));
        QVERIFY(grid);
        QQuickItem *spinner = UiFixture::findBelow(grid, QStringLiteral("nextPageProgress"));
        QVERIFY(spinner);
        QTRY_VERIFY(spinner->isVisible());

        // At the top the spinner is below the window's edge: still.
        QVERIFY(grid->property("atYBeginning").toBool());
        QVERIFY(!spinner->property("running").toBool());
        ui.screenshot(QStringLiteral("catalogue-next-page-pending-top"));

        // At the end it is in sight and turns.
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        QTRY_VERIFY(spinner->property("running").toBool());
        ui.screenshot(QStringLiteral("catalogue-next-page-pending-end"));

        QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
        QTRY_VERIFY(!spinner->property("running").toBool());
    }
};

QUORVEL_TEST_MAIN(LessonsGridIdleTest)
#include "tst_lessons_grid_idle.moc"
