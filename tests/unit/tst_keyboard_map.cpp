// The keyboard map against what it describes: every key its player section names is one of the
// player's shortcuts, every shortcut is named there, and docs/keyboard.md lists every row the
// dialog shows.
#include "presentation/componants/keyboard_map.h"
#include "presentation/componants/material_desktop/player_shortcuts.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {

KeyboardMap::Section playerSection()
{
    for (const KeyboardMap::Section &section : KeyboardMap::all()) {
        if (section.title == KeyboardMap::playerTitle())
            return section;
    }
    return {};
}

// At 01:00 of a lesson with chapters at 00:00, 00:30 and 01:30, so that the chapter keys count.
bool isShortcut(int key)
{
    return PlayerShortcuts::actionFor(key, Qt::NoModifier, 60'000'000, 50,
                                      {0, 30'000'000, 90'000'000})
        .has_value();
}

} // namespace

class TestKeyboardMap : public QObject
{
    Q_OBJECT

private slots:
    void thePlayerSectionIsTheShortcutTable()
    {
        const KeyboardMap::Section player = playerSection();
        QVERIFY(!player.rows.isEmpty());
        QSet<int> named;
        for (const KeyboardMap::Row &row : player.rows) {
            for (const int key : row.keyCodes) {
                QVERIFY2(isShortcut(key), qPrintable(row.keys));
                named << key;
            }
        }
        // Every key a press of which the player answers, from the printable ones to the media
        // keys.
        QStringList missing;
        for (const auto &[first, last] :
             {std::pair{0x20, 0xff}, std::pair{0x01000000, 0x0100ffff}}) {
            for (int key = first; key <= last; ++key) {
                if (isShortcut(key) && !named.contains(key))
                    missing << QKeySequence(key).toString();
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void theDocsListEveryRow()
    {
        QFile docs(qEnvironmentVariable("QUORVEL_SOURCE_DIR") +
                   QStringLiteral("/docs/keyboard.md"));
        QVERIFY(docs.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(docs.readAll());
        for (const KeyboardMap::Section &section : KeyboardMap::all()) {
            for (const KeyboardMap::Row &row : section.rows) {
                const QString line = QStringLiteral("| %1 | %2 |").arg(row.keys, row.action);
                QVERIFY2(text.contains(line), qPrintable(section.title + ": " + line));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyboardMap)
#include "tst_keyboard_map.moc"
