/*
 * Checks how a key, its modifiers, the playback position, the volume and the chapter starts are
 * turned into an optional PlayerAction, where an empty optional means that the key does nothing.
 * One table of keys feeds two tests: without modifiers a key must give the action in its row, and
 * with a modifier it must give nothing. Two further tests change the position, chapters and volume
 * to reach the edges. The function under test is called directly with plain values, so no player
 * or window is needed.
 */
#include "presentation/componants/material_desktop/player_shortcuts.h"
#include "test_environment.h"

#include <QTest>

// The keyboard table of the controls: each key's action, the keys that are not in it, and the
// modifiers that silence every key.
class TestPlayerShortcuts : public QObject
{
    Q_OBJECT

    static constexpr qint64 position = 60'000'000;
    static constexpr double volume = 50;
    // Chapters at 0, 0:30 and 1:30; the position, 1:00, is in the second.
    inline static const QList<qint64> chapters{0, 30'000'000, 90'000'000};

    static void addKeys()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<std::optional<PlayerAction>>("action");

        // Target and level default to 0 for actions that use neither.
        const auto act = [](PlayerAction::Kind kind, qint64 target = 0, double level = 0) {
            return std::optional<PlayerAction>(PlayerAction{kind, target, level});
        };
        QTest::newRow("media play") << int(Qt::Key_MediaPlay) << act(PlayerAction::Play);
        QTest::newRow("media pause") << int(Qt::Key_MediaPause) << act(PlayerAction::Pause);
        QTest::newRow("media play/pause")
            << int(Qt::Key_MediaTogglePlayPause) << act(PlayerAction::PlayOrPause);
        QTest::newRow("media next") << int(Qt::Key_MediaNext) << act(PlayerAction::Next);
        QTest::newRow("media previous")
            << int(Qt::Key_MediaPrevious) << act(PlayerAction::Previous);
        QTest::newRow("space") << int(Qt::Key_Space) << act(PlayerAction::PlayOrPause);
        // Seek targets are absolute, worked out from the position of 60 s: 60 - 10 gives 50 s.
        QTest::newRow("J back 10 s") << int(Qt::Key_J) << act(PlayerAction::Seek, 50'000'000);
        QTest::newRow("I forward 10 s") << int(Qt::Key_I) << act(PlayerAction::Seek, 70'000'000);
        QTest::newRow("left back 2 s") << int(Qt::Key_Left) << act(PlayerAction::Seek, 58'000'000);
        QTest::newRow("right forward 2 s")
            << int(Qt::Key_Right) << act(PlayerAction::Seek, 62'000'000);
        // The arrow keys move the volume by 5 and hand over the resulting level, not the step: 50
        // becomes 55 here and 45 in the next row.
        QTest::newRow("up louder") << int(Qt::Key_Up) << act(PlayerAction::SetVolume, 0, 55);
        QTest::newRow("down quieter") << int(Qt::Key_Down) << act(PlayerAction::SetVolume, 0, 45);
        QTest::newRow("F") << int(Qt::Key_F) << act(PlayerAction::ToggleFullscreen);
        QTest::newRow("escape") << int(Qt::Key_Escape) << act(PlayerAction::ExitFullscreen);
        QTest::newRow("[ slower") << int(Qt::Key_BracketLeft) << act(PlayerAction::Slower);
        QTest::newRow("] faster") << int(Qt::Key_BracketRight) << act(PlayerAction::Faster);
        QTest::newRow("backspace normal speed")
            << int(Qt::Key_Backspace) << act(PlayerAction::NormalSpeed);
        // At 1:00 playback is 30 s into the chapter that began at 0:30, so Page Up returns to that
        // start rather than to the chapter before.
        QTest::newRow("page up to the chapter's start")
            << int(Qt::Key_PageUp) << act(PlayerAction::Seek, 30'000'000);
        QTest::newRow("page down to the next chapter")
            << int(Qt::Key_PageDown) << act(PlayerAction::Seek, 90'000'000);
        // The rows from here on expect an empty optional, so binding one of these keys later makes
        // its row fail.
        QTest::newRow("L is not forward") << int(Qt::Key_L) << std::optional<PlayerAction>();
        QTest::newRow("K is not play/pause") << int(Qt::Key_K) << std::optional<PlayerAction>();
        QTest::newRow("M is not mute") << int(Qt::Key_M) << std::optional<PlayerAction>();
        QTest::newRow("enter") << int(Qt::Key_Return) << std::optional<PlayerAction>();
    }

private slots:
    void withoutModifiers_data() { addKeys(); }

    void withoutModifiers()
    {
        QFETCH(int, key);
        QFETCH(std::optional<PlayerAction>, action);
        QCOMPARE(PlayerShortcuts::actionFor(key, Qt::NoModifier, position, volume, chapters),
                 action);
        // Arrow keys of some keyboards carry the keypad flag; it is no chord.
        QCOMPARE(PlayerShortcuts::actionFor(key, Qt::KeypadModifier, position, volume, chapters),
                 action);
    }

    // Uses the same rows for their keys alone; the action column is not fetched, since the
    // expected result is nothing for every key.
    void withEachModifierNothing_data() { addKeys(); }

    void withEachModifierNothing()
    {
        QFETCH(int, key);
        // Each modifier is tried alone. The keypad flag is left out because withoutModifiers()
        // requires it to change nothing.
        for (const auto modifier :
             {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
            QCOMPARE(PlayerShortcuts::actionFor(key, modifier, position, volume, chapters),
                     std::optional<PlayerAction>());
        }
    }

    // Page Up and Page Down step through the chapters from where playback is.
    void chapterKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<std::optional<qint64>>("target");

        // Stands for a press with no chapter to go to, which must give no action at all rather
        // than a seek to the current place.
        const std::optional<qint64> none;
        QTest::newRow("down: no chapters")
            << int(Qt::Key_PageDown) << position << QList<qint64>() << none;
        QTest::newRow("up: no chapters")
            << int(Qt::Key_PageUp) << position << QList<qint64>() << none;
        // 95 s lies beyond the last start, 90 s, so nothing follows.
        QTest::newRow("down: past the last")
            << int(Qt::Key_PageDown) << qint64(95'000'000) << chapters << none;
        QTest::newRow("down: from the start")
            << int(Qt::Key_PageDown) << qint64(0) << chapters << std::optional<qint64>(30'000'000);
        // A seek to a start lands a little short; the next press still moves on.
        QTest::newRow("down: just short of a start")
            << int(Qt::Key_PageDown) << qint64(29'800'000) << chapters
            << std::optional<qint64>(90'000'000);
        // 35 s is 5 s into the chapter that starts at 30 s, far enough for Page Up to return to
        // that start. The next row is only 1 s in and goes on to the chapter before, so the limit
        // lies somewhere between the two.
        QTest::newRow("up: well into a chapter, to its start")
            << int(Qt::Key_PageUp) << qint64(35'000'000) << chapters
            << std::optional<qint64>(30'000'000);
        QTest::newRow("up: just after a start, to the one before")
            << int(Qt::Key_PageUp) << qint64(31'000'000) << chapters << std::optional<qint64>(0);
        // Half a second after the first start there is no earlier chapter, and the key does
        // nothing instead of seeking to 0.
        QTest::newRow("up: at the first start")
            << int(Qt::Key_PageUp) << qint64(500'000) << chapters << none;
    }

    void chapterKeys()
    {
        QFETCH(int, key);
        QFETCH(qint64, at);
        QFETCH(QList<qint64>, starts);
        QFETCH(std::optional<qint64>, target);

        const auto action = PlayerShortcuts::actionFor(key, Qt::NoModifier, at, volume, starts);
        // Checked first because QCOMPARE leaves the function on failure, so the action is
        // dereferenced below only when there is one.
        QCOMPARE(action.has_value(), target.has_value());
        if (target)
            QCOMPARE(*action, (PlayerAction{PlayerAction::Seek, *target}));
    }

    void volumeAndSeekEdges_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<double>("level");
        QTest::addColumn<PlayerAction>("action");

        // 98 + 5 would be 103 and is held at 100.
        QTest::newRow("98 + up") << int(Qt::Key_Up) << qint64(0) << 98.0
                                 << PlayerAction{PlayerAction::SetVolume, 0, 100};
        // At the limit the key still gives a SetVolume action with the unchanged level, not an
        // empty optional.
        QTest::newRow("100 + up") << int(Qt::Key_Up) << qint64(0) << 100.0
                                  << PlayerAction{PlayerAction::SetVolume, 0, 100};
        // 3 - 5 would be -2 and is held at 0.
        QTest::newRow("3 + down") << int(Qt::Key_Down) << qint64(0) << 3.0
                                  << PlayerAction{PlayerAction::SetVolume, 0, 0};
        QTest::newRow("0 + down") << int(Qt::Key_Down) << qint64(0) << 0.0
                                  << PlayerAction{PlayerAction::SetVolume, 0, 0};
        // The player, not the key, deals with targets before the start.
        QTest::newRow("J at 4 s") << int(Qt::Key_J) << qint64(4'000'000) << 50.0
                                  << PlayerAction{PlayerAction::Seek, -6'000'000};
    }

    void volumeAndSeekEdges()
    {
        QFETCH(int, key);
        QFETCH(qint64, at);
        QFETCH(double, level);
        QFETCH(PlayerAction, action);
        // No chapters are passed, as these keys do not depend on them. Volume is limited here but
        // seeks are not: J at 4 s gives 4 - 10, that is -6 s.
        QCOMPARE(PlayerShortcuts::actionFor(key, Qt::NoModifier, at, level), action);
    }
};

QUORVEL_TEST_MAIN(TestPlayerShortcuts)
#include "tst_player_shortcuts.moc"
