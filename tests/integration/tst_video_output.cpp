#include "core/media/player/media_player.h"
#include "core/media/video/video_output.h"
#include "player_stage.h"
#include "test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

constexpr int loadMs = 20000;

// A lesson box over an opaque page, with something opaque in front of the picture: the page must
// not cover the picture, the thing in front must. While `ticking`, a dot in the corner has the
// window draw frame after frame without a new picture, as controls fading over a paused lesson do.
// While `clipped`, only the left half of the box shows, the right half the page.
constexpr char scene[] = R"(
import QtQuick
import QtQuick.Controls
import Quorvel

Rectangle {
    property bool ticking: false
    property bool clipped: false

    width: 480
    height: 300
    color: "#3366cc"

    Rectangle {
        width: 4
        height: 4
        color: "white"

        NumberAnimation on opacity {
            from: 0.2
            to: 1
            duration: 400
            loops: Animation.Infinite
            running: ticking
        }
    }

    Item {
        id: box

        objectName: "box"
        x: 40
        y: 30
        width: 320
        height: 180

        Item {
            width: clipped ? 160 : box.width
            height: box.height
            clip: clipped

            VideoOutput {
                objectName: "video"
                width: box.width
                height: box.height
            }
        }
    }

    Rectangle {
        x: 180
        y: 100
        width: 40
        height: 40
        color: "#00ff00"
    }

    // Drawn last, as the lesson page's labels are: such text leaves a blend that scales colours
    // by its own, which the engine must not draw the next picture with.
    Label {
        x: 2
        y: 280
        text: "Quality"
        color: "#1d1b20"
        font.family: AppFonts.text
    }
}
)";

const QColor page(0x33, 0x66, 0xcc);
const QColor front(0x00, 0xff, 0x00);

bool near(const QColor &drawn, const QColor &expected)
{
    return std::abs(drawn.red() - expected.red()) < 24 &&
           std::abs(drawn.green() - expected.green()) < 24 &&
           std::abs(drawn.blue() - expected.blue()) < 24;
}

bool reddish(const QColor &c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}
bool cyanish(const QColor &c)
{
    return c.red() < 90 && c.green() > 180 && c.blue() > 180;
}

// How the scene showed the picture: drawn by the engine straight into the window (frames
// without a new picture copy the last one), copied pixel for pixel, or drawn through its
// transform.
enum class Way { Straight, Copied, Drawn };

} // namespace

Q_DECLARE_METATYPE(Way)

// The video item drawing the reference back-end's clip (colour bars: red on the left, cyan on
// the right) in a real window.
class TestVideoOutput : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    std::unique_ptr<MediaPlayer> m_player;

    QQuickItem *box() const { return m_root->findChild<QQuickItem *>(QStringLiteral("box")); }
    VideoOutput *video() const { return m_root->findChild<VideoOutput *>(QStringLiteral("video")); }

    // The window's next frames show the picture this way. The engine draws straight only in a
    // frame that brings a new picture, and not every frame of the window does, so frames are
    // watched until one shows the picture straight (or another way than asked).
    bool showsThePicture(Way way, QString *why)
    {
        const quint64 straight = video()->framesStraight();
        const quint64 copied = video()->framesCopied();
        const quint64 drawn = video()->framesDrawn();
        quint64 moreStraight = 0;
        quint64 moreCopied = 0;
        quint64 moreDrawn = 0;
        const bool decided = QTest::qWaitFor(
            [&] {
                grabAfterNextFrame();
                moreStraight = video()->framesStraight() - straight;
                moreCopied = video()->framesCopied() - copied;
                moreDrawn = video()->framesDrawn() - drawn;
                return moreStraight > 0 || moreDrawn > 0 || (way == Way::Copied && moreCopied > 0);
            },
            loadMs);
        *why = QStringLiteral("straight %1 times, copied %2 times, drawn %3 times")
                   .arg(moreStraight)
                   .arg(moreCopied)
                   .arg(moreDrawn);
        if (!decided)
            return false;
        switch (way) {
        case Way::Straight:
            return moreStraight > 0 && moreDrawn == 0;
        case Way::Copied:
            return moreCopied > 0 && moreStraight == 0 && moreDrawn == 0;
        case Way::Drawn:
            return moreDrawn > 0 && moreStraight == 0 && moreCopied == 0;
        }
        return false;
    }

    // The clip's bars fill the box (a 16:9 clip in a 16:9 box; upside down when the box is
    // turned), the page shows left of it (if the window goes on there) and the square in front
    // stays in front.
    static bool drawsThePictureIn(const QImage &image, const QRectF &place, bool turned,
                                  QString *why)
    {
        const qreal y = place.top() + place.height() * (turned ? 0.6 : 0.4);
        const QColor left =
            image.pixelColor(QPointF(place.left() + place.width() / 12, y).toPoint());
        const QColor right =
            image.pixelColor(QPointF(place.right() - place.width() / 12, y).toPoint());
        // Where the box starts at the window's edge, nothing is left of it.
        const QColor outside =
            place.left() >= 10 ? image.pixelColor(QPoint(int(place.left()) - 10, int(y))) : page;
        const QColor square = image.pixelColor(QPoint(200, 120));
        *why = QStringLiteral("left %1, right %2, outside %3, in front %4")
                   .arg(left.name(), right.name(), outside.name(), square.name());
        const bool bars =
            turned ? cyanish(left) && reddish(right) : reddish(left) && cyanish(right);
        return bars && near(outside, page) && near(square, front);
    }

    // In a clip of the box's left half: the picture's left bar shows, and beyond the clip the
    // page where the picture's right bar would be; the square in front stays in front.
    static bool drawsOnlyTheClippedPart(const QImage &image, QString *why)
    {
        const QColor left = image.pixelColor(66, 102);
        const QColor beyond = image.pixelColor(330, 102);
        const QColor square = image.pixelColor(200, 120);
        *why = QStringLiteral("left %1, beyond the clip %2, in front %3")
                   .arg(left.name(), beyond.name(), square.name());
        return reddish(left) && near(beyond, page) && near(square, front);
    }

    // The window as it is drawn after a frame of its own. Grabbing draws a frame with no new
    // picture, and the picture is drawn straight when the frame before brought one, so a lesson
    // that plays is grabbed as it is drawn straight wherever it can be.
    QImage grabAfterNextFrame()
    {
        bool swapped = false;
        QObject receiver;
        QObject::connect(
            m_window.get(), &QQuickWindow::frameSwapped, &receiver, [&swapped] { swapped = true; },
            Qt::QueuedConnection);
        return QTest::qWaitFor([&swapped] { return swapped; }, loadMs) ? m_window->grabWindow()
                                                                       : QImage();
    }

    bool waitForPictureIn(const QRectF &place, QString *why, bool turned = false)
    {
        return QTest::qWaitFor(
            [&] { return drawsThePictureIn(grabAfterNextFrame(), place, turned, why); }, loadMs);
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        m_engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void init()
    {
        QVERIFY(TestEnvironment::useReferenceBackend());
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(480, 300);
        QQmlComponent component(&m_engine);
        component.setData(scene, QUrl());
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_root->setParentItem(m_window->contentItem());
        m_player = std::make_unique<MediaPlayer>();
        m_root->findChild<VideoOutput *>(QStringLiteral("video"))->setPlayer(m_player.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_player->dispose();
        m_root.reset();
        m_window.reset();
        m_player.reset();
    }

    // However the box is shown, the picture fills it, the page stays behind it and the square
    // in front of it.
    void thePictureShowsInItsBoxBetweenWhatIsBehindAndInFront_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<bool>("layer");
        QTest::addColumn<Way>("way");
        QTest::newRow("opaque and still") << 1.0 << 1.0 << 0.0 << false << Way::Copied;
        QTest::newRow("faded") << 0.99 << 1.0 << 0.0 << false << Way::Drawn;
        QTest::newRow("scaled") << 1.0 << 0.75 << 0.0 << false << Way::Drawn;
        QTest::newRow("turned a half turn") << 1.0 << 1.0 << 180.0 << false << Way::Drawn;
        QTest::newRow("in a layer") << 1.0 << 1.0 << 0.0 << true << Way::Drawn;
    }

    void thePictureShowsInItsBoxBetweenWhatIsBehindAndInFront()
    {
        QFETCH(qreal, opacity);
        QFETCH(qreal, scale);
        QFETCH(qreal, rotation);
        QFETCH(bool, layer);
        QFETCH(Way, way);
        box()->setOpacity(opacity);
        box()->setScale(scale);
        box()->setRotation(rotation);
        QVERIFY(QQmlProperty::write(box(), QStringLiteral("layer.enabled"), layer));
        m_player->open(PlayerStage::clip(360).toString());
        QString why;
        QVERIFY2(
            waitForPictureIn(box()->mapRectToScene(box()->boundingRect()), &why, rotation == 180),
            qPrintable(why));
        QVERIFY2(showsThePicture(way, &why), qPrintable(why));
    }

    void aClippedPictureShowsOnlyWithinTheClip_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<Way>("way");
        QTest::newRow("opaque") << 1.0 << Way::Copied;
        QTest::newRow("faded") << 0.99 << Way::Drawn;
    }

    void aClippedPictureShowsOnlyWithinTheClip()
    {
        QFETCH(qreal, opacity);
        QFETCH(Way, way);
        m_root->setProperty("clipped", true);
        box()->setOpacity(opacity);
        m_player->open(PlayerStage::clip(360).toString());
        QString why;
        QVERIFY2(QTest::qWaitFor(
                     [&] { return drawsOnlyTheClippedPart(grabAfterNextFrame(), &why); }, loadMs),
                 qPrintable(why));
        QVERIFY2(showsThePicture(way, &why), qPrintable(why));
    }

    // The picture goes where its box goes, leaves nothing behind and grows with it.
    void thePictureFollowsItsBoxAndTheWindow()
    {
        m_player->open(PlayerStage::clip(360).toString());
        QString why;
        QVERIFY2(waitForPictureIn(QRectF(40, 30, 320, 180), &why), qPrintable(why));

        box()->setPosition(QPointF(120, 90));
        QVERIFY2(waitForPictureIn(QRectF(120, 90, 320, 180), &why), qPrintable(why));
        // Where the box was, only the page.
        QTRY_VERIFY(near(m_window->grabWindow().pixelColor(50, 60), page));

        m_window->resize(640, 400);
        box()->setSize(QSizeF(480, 270));
        QVERIFY2(waitForPictureIn(QRectF(120, 90, 480, 270), &why), qPrintable(why));
    }

    // A paused picture stays in its box while the window keeps drawing around it, copied from
    // the engine's last picture without the engine drawing it again, and the lesson goes on in
    // it when it plays again. A box that fills the window has the engine draw each new picture
    // straight into the window.
    void aPausedPictureStaysWhileTheWindowKeepsDrawing_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRectF>("place");
        QTest::addColumn<Way>("playing");
        QTest::newRow("in a box") << QSize(480, 300) << QRectF(40, 30, 320, 180) << Way::Copied;
        QTest::newRow("filling the window")
            << QSize(480, 270) << QRectF(0, 0, 480, 270) << Way::Straight;
    }

    void aPausedPictureStaysWhileTheWindowKeepsDrawing()
    {
        QFETCH(QSize, window);
        QFETCH(QRectF, place);
        QFETCH(Way, playing);
        m_window->resize(window);
        box()->setPosition(place.topLeft());
        box()->setSize(place.size());
        m_player->open(PlayerStage::clip(360).toString());
        QString why;
        QVERIFY2(waitForPictureIn(place, &why), qPrintable(why));
        QVERIFY2(showsThePicture(playing, &why), qPrintable(why));
        m_player->pause();
        QTRY_VERIFY(!m_player->playing());

        // The engine may still bring a frame or two it had queued; then frame after frame of the
        // window shows the paused picture without the engine drawing it again.
        m_root->setProperty("ticking", true);
        int framesWithoutPicture = 0;
        quint64 pictures = video()->enginePictures();
        QObject counter;
        QObject::connect(
            m_window.get(), &QQuickWindow::frameSwapped, &counter,
            [&] {
                const quint64 now = video()->enginePictures();
                framesWithoutPicture = now == pictures ? framesWithoutPicture + 1 : 0;
                pictures = now;
            },
            Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(framesWithoutPicture >= 10, loadMs);
        QVERIFY2(drawsThePictureIn(m_window->grabWindow(), place, false, &why), qPrintable(why));
        QVERIFY2(showsThePicture(Way::Copied, &why), qPrintable(why));

        const qint64 pausedAt = m_player->position();
        m_player->play();
        QTRY_VERIFY_WITH_TIMEOUT(m_player->position() > pausedAt, loadMs);
        m_root->setProperty("ticking", false);
        QVERIFY2(waitForPictureIn(place, &why), qPrintable(why));
        QVERIFY2(showsThePicture(playing, &why), qPrintable(why));
    }
};

QUORVEL_TEST_MAIN(TestVideoOutput)
#include "tst_video_output.moc"
