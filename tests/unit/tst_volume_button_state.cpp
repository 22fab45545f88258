/*
 * Drives the volume button's state without any widgets. A small helper plays the part of the
 * player: it records each volume the state requests and reports it straight back, so a test can
 * make a series of presses, slides or wheel turns and then compare the list of requests. The
 * tables cover the icon, the spoken text, muting, writes by a screen reader and the wheel. Two
 * further tests check the area that opens on hover and the silence after detach(), and the last
 * one checks the geometry of the slider's track, which needs no button.
 */
#include "presentation/componants/material_desktop/custom_track_shape.h"
#include "presentation/componants/material_desktop/volume_button_state.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

// The volume button with a player that reports back every volume it is asked for.
class TestVolumeButtonState : public QObject
{
    Q_OBJECT

    struct Button
    {
        VolumeButtonState state;
        // The volumes requested so far, oldest first. The starting volume is reported, not
        // requested, and so is not in it.
        QList<double> asked;

        explicit Button(double volume)
        {
            state.volumeReported(volume);
            // The connection is direct, so the new volume is reported back while the request is
            // still being emitted, and the state is up to date when a call such as iconPressed()
            // returns. The lambda holds this, so a Button has to stay where it was built.
            QObject::connect(&state, &VolumeButtonState::volumeRequested, &state,
                             [this](double volume) {
                                 asked.append(volume);
                                 state.volumeReported(volume);
                             });
        }
    };

private slots:
    void iconThresholds_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<VolumeButtonState::Icon>("icon");
        QTest::newRow("0") << 0.0 << VolumeButtonState::Icon::Off;
        // Off is kept for exactly 0; the faintest volume already shows Low, and 50 itself belongs
        // to High.
        QTest::newRow("0.1") << 0.1 << VolumeButtonState::Icon::Low;
        QTest::newRow("49.9") << 49.9 << VolumeButtonState::Icon::Low;
        QTest::newRow("50") << 50.0 << VolumeButtonState::Icon::High;
        QTest::newRow("100") << 100.0 << VolumeButtonState::Icon::High;
    }

    void iconThresholds()
    {
        QFETCH(double, volume);
        QFETCH(VolumeButtonState::Icon, icon);
        Button button(volume);
        QCOMPARE(button.state.icon(), icon);
    }

    // The slider's value as a screen reader says it: muted exactly when the speaker is off.
    void readerValue_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << QStringLiteral("Muted");
        // Rounds to 0 but is not silent, so it reads as a number. The word is chosen from the
        // volume itself, not from the rounded one.
        QTest::newRow("0.1") << 0.1 << QStringLiteral("0 %");
        QTest::newRow("69.6") << 69.6 << QStringLiteral("70 %");
        QTest::newRow("100") << 100.0 << QStringLiteral("100 %");
        QTest::newRow("above 100 reads as the slider's end") << 130.0 << QStringLiteral("100 %");
    }

    void readerValue()
    {
        QFETCH(double, volume);
        QFETCH(QString, text);
        Button button(volume);
        QCOMPARE(button.state.valueText(), text);
    }

    void pressesAndSlider_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<double>>("asked");
        QTest::addColumn<bool>("muted");

        // Splits "press,slide30" into the steps "press" and "slide30".
        const auto steps = [](const char *list) { return QString::fromLatin1(list).split(u','); };
        QTest::newRow("70, press: muted at 0")
            << 70.0 << steps("press") << QList<double>{0} << true;
        // The first press stores 70 and asks for 0, the second asks for the stored 70.
        QTest::newRow("70, press, press: back to 70")
            << 70.0 << steps("press,press") << QList<double>{0, 70} << false;
        // Silence reached with the slider is not a mute, so there is no stored volume and the
        // press goes to 100, not back to 40.
        QTest::newRow("slider to 0, press: full volume")
            << 40.0 << steps("slide0,press") << QList<double>{0, 100} << false;
        QTest::newRow("slider to 0, press, press: mutes the 100")
            << 40.0 << steps("slide0,press,press") << QList<double>{0, 100, 0} << true;
        QTest::newRow("slider while muted clears mute")
            << 70.0 << steps("press,slide30") << QList<double>{0, 30} << false;
        // Sliding to 30 replaces the 70 stored by the first press, so the last press returns to
        // 30.
        QTest::newRow("after the slider, press mutes the slider's volume")
            << 70.0 << steps("press,slide30,press,press") << QList<double>{0, 30, 0, 30} << false;
    }

    void pressesAndSlider()
    {
        QFETCH(double, start);
        QFETCH(QStringList, steps);
        QFETCH(QList<double>, asked);
        QFETCH(bool, muted);

        Button button(start);
        for (const auto &step : steps) {
            // Any step other than "press" counts as a slide: the five letters of "slide" are cut
            // off and the rest is the value, so "slide30" gives 30. A mistyped step would quietly
            // become a slide to 0 if its rest is no number.
            if (step == u"press")
                button.state.iconPressed();
            else
                button.state.sliderMoved(step.sliced(5).toDouble());
        }
        QCOMPARE(button.asked, asked);
        QCOMPARE(button.state.muted(), muted);
        // Checks both directions: the speaker is off when the last request was 0 and not
        // otherwise. last() needs at least one request, which the comparison of the lists above
        // has already ensured for these rows.
        QCOMPARE(button.state.icon() == VolumeButtonState::Icon::Off, asked.last() == 0);
    }

    // A screen reader writes the slider's value; the slider also takes each volume the player
    // reports, and that value written back must not unmute or ask again.
    void readerWrites_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("muteFirst");
        QTest::addColumn<double>("written");
        QTest::addColumn<QList<double>>("asked");

        QTest::newRow("70 to 30") << 70.0 << false << 30.0 << QList<double>{30};
        QTest::newRow("above the top") << 70.0 << false << 130.0 << QList<double>{100};
        // Clamped to 0 and asked for, yet the button does not count as muted, just as with the
        // slider.
        QTest::newRow("below zero") << 70.0 << false << -5.0 << QList<double>{0};
        QTest::newRow("the shown value") << 70.0 << false << 70.0 << QList<double>{};
        // The single 0 comes from the mute press; the write equals the shown value and adds
        // nothing.
        QTest::newRow("muted, its 0 written back") << 70.0 << true << 0.0 << QList<double>{0};
        QTest::newRow("muted, raised") << 70.0 << true << 20.0 << QList<double>{0, 20};
    }

    void readerWrites()
    {
        QFETCH(double, start);
        QFETCH(bool, muteFirst);
        QFETCH(double, written);
        QFETCH(QList<double>, asked);

        Button button(start);
        if (muteFirst)
            button.state.iconPressed();
        button.state.valueWritten(written);
        QCOMPARE(button.asked, asked);
        // Muting accounts for the first request. If it is still the only one, the write asked for
        // nothing and the mute holds; a second request, as in the row that raises to 20, ends it.
        QCOMPARE(button.state.muted(), muteFirst && asked.size() == 1);
    }

    void wheel_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<qreal>("delta");
        QTest::addColumn<QList<double>>("asked");
        // Qt's angle delta: positive for a wheel turned away from the user (up).
        QTest::newRow("97 up") << 97.0 << 120.0 << QList<double>{100};
        // A delta of 15 moves the volume by 5, as 120 does elsewhere, so the sign counts and the
        // size does not. At the ends the step is clamped: 97 + 5 gives 100 and 4 - 5 gives 0.
        QTest::newRow("50 up") << 50.0 << 15.0 << QList<double>{55};
        QTest::newRow("50 down") << 50.0 << -120.0 << QList<double>{45};
        QTest::newRow("4 down") << 4.0 << -120.0 << QList<double>{0};
        QTest::newRow("no vertical part") << 50.0 << 0.0 << QList<double>{};
    }

    void wheel()
    {
        QFETCH(double, volume);
        QFETCH(qreal, delta);
        QFETCH(QList<double>, asked);
        Button button(volume);
        button.state.wheelTurned(delta);
        QCOMPARE(button.asked, asked);
    }

    void sliderAreaOpensWhileHovered()
    {
        Button button(120);
        QCOMPARE(button.state.sliderAreaWidth(), 12.0);
        QCOMPARE(button.state.sliderAreaOpacity(), 0.0);
        // A volume above the range still draws the thumb at the end.
        QCOMPARE(button.state.sliderValue(), 100.0);
        button.state.pointerEntered();
        QCOMPARE(button.state.sliderAreaWidth(), 82.0);
        QCOMPARE(button.state.sliderAreaOpacity(), 1.0);
        button.state.pointerExited();
        QCOMPARE(button.state.sliderAreaWidth(), 12.0);
    }

    void changesAfterRemovalAreDropped()
    {
        Button button(70);
        // Each call below has an effect on an attached button. After detach() even a report from
        // the player is ignored, so the volume stays at the 70 given before.
        button.state.detach();
        button.state.volumeReported(20);
        button.state.iconPressed();
        button.state.sliderMoved(10);
        button.state.wheelTurned(120);
        button.state.pointerEntered();
        QCOMPARE(button.state.volume(), 70.0);
        QVERIFY(button.asked.isEmpty());
        QVERIFY(!button.state.hovering());
    }

    void trackRect_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<qreal>("trackHeight");
        QTest::addColumn<QRectF>("rect");
        // The track is centred in the box's height: (48 - 1.2) / 2 = 23.4. QRectF compares
        // approximately, so the rounding of such fractions does no harm.
        QTest::newRow("slider box, no offset")
            << QRectF(0, 0, 52, 48) << QPointF() << 1.2 << QRectF(0, 23.4, 52, 1.2);
        // The top is 4 + (20 - 2) / 2 = 13 and the left edge is the offset's 12. Only the box's
        // size enters, its 30 and 7 do not.
        QTest::newRow("offset moves it, the box's own place does not")
            << QRectF(30, 7, 52, 20) << QPointF(12, 4) << 2.0 << QRectF(12, 13, 52, 2);
        // (2 - 6) / 2 = -2: the track stays centred and overhangs the box by 2 on both sides; it
        // is not cut to fit.
        QTest::newRow("track taller than the box")
            << QRectF(0, 0, 40, 2) << QPointF() << 6.0 << QRectF(0, -2, 40, 6);
    }

    void trackRect()
    {
        QFETCH(QRectF, box);
        QFETCH(QPointF, offset);
        QFETCH(qreal, trackHeight);
        QFETCH(QRectF, rect);
        QCOMPARE(CustomTrackShape::getPreferredRect(box, offset, trackHeight), rect);
    }
};

QUORVEL_TEST_MAIN(TestVolumeButtonState)
#include "tst_volume_button_state.moc"
