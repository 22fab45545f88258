#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

// The keys of the whole program, as the keyboard map dialog (F1 or ?) and docs/keyboard.md
// list them: one section for what works on every page, one each for the grids, the colour dialog
// and the player. Each row names its keys as they read on the keyboard and what they do; the
// player's rows also carry the key codes they stand for, so that a test can hold the list to
// the player's shortcut table.
class KeyboardMap : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{ "title": "Player", "rows": [{ "keys": "Space", "action": "Play or pause" }, …] }, …]
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)

public:
    struct Row
    {
        QString keys;
        QString action;
        // The player's shortcuts this row stands for (empty for the other sections).
        QList<int> keyCodes{};
    };
    struct Section
    {
        QString title;
        QList<Row> rows;
    };

    explicit KeyboardMap(QObject *parent = nullptr) : QObject(parent) {}

    static QList<Section> all();
    // The title of the player's section.
    static QString playerTitle();

    QVariantList sections() const;
};
