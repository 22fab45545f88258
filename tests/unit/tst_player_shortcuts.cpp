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

    static void addKeys()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<std::optional<PlayerAction>>("action");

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
        QTest::newRow("J back 10 s") << int(Qt::Key_J) << act(PlayerAction::Seek, 50'000'000);
        QTest::newRow("I forward 10 s") << int(Qt::Key_I) << act(PlayerAction::Seek, 70'000'000);
        QTest::newRow("left back 2 s") << int(Qt::Key_Left) << act(PlayerAction::Seek, 58'000'000);
        QTest::newRow("right forward 2 s")
            << int(Qt::Key_Right) << act(PlayerAction::Seek, 62'000'000);
        QTest::newRow("up louder") << int(Qt::Key_Up) << act(PlayerAction::SetVolume, 0, 55);
        QTest::newRow("down quieter") << int(Qt::Key_Down) << act(PlayerAction::SetVolume, 0, 45);
        QTest::newRow("F") << int(Qt::Key_F) << act(PlayerAction::ToggleFullscreen);
        QTest::newRow("escape") << int(Qt::Key_Escape) << act(PlayerAction::ExitFullscreen);
        QTest::newRow("[ slower") << int(Qt::Key_BracketLeft) << act(PlayerAction::Slower);
        QTest::newRow("] faster") << int(Qt::Key_BracketRight) << act(PlayerAction::Faster);
        QTest::newRow("backspace normal speed")
            << int(Qt::Key_Backspace) << act(PlayerAction::NormalSpeed);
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
        QCOMPARE(PlayerShortcuts::actionFor(key, Qt::NoModifier, position, volume), action);
        // Arrow keys of some keyboards carry the keypad flag; it is no chord.
        QCOMPARE(PlayerShortcuts::actionFor(key, Qt::KeypadModifier, position, volume), action);
    }

    void withEachModifierNothing_data() { addKeys(); }

    void withEachModifierNothing()
    {
        QFETCH(int, key);
        for (const auto modifier :
             {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
            QCOMPARE(PlayerShortcuts::actionFor(key, modifier, position, volume),
                     std::optional<PlayerAction>());
        }
    }

    void volumeAndSeekEdges_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<double>("level");
        QTest::addColumn<PlayerAction>("action");

        QTest::newRow("98 + up") << int(Qt::Key_Up) << qint64(0) << 98.0
                                 << PlayerAction{PlayerAction::SetVolume, 0, 100};
        QTest::newRow("100 + up") << int(Qt::Key_Up) << qint64(0) << 100.0
                                  << PlayerAction{PlayerAction::SetVolume, 0, 100};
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
        QCOMPARE(PlayerShortcuts::actionFor(key, Qt::NoModifier, at, level), action);
    }
};

QUORVEL_TEST_MAIN(TestPlayerShortcuts)
#include "tst_player_shortcuts.moc"
