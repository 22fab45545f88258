#pragma once

#include "ui_fixture.h"

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>

// Drives the window by the keyboard alone, as a student without a mouse does. Each Tab stop is
// checked on the way: it belongs to the page on top or a dialog over it, and it wears the one
// focus ring drawn.
//   KeyboardWalk keys(ui);
//   QVERIFY(keys.tabTo("loginButton"));   // a stop whose path holds that name
//   keys.key(Qt::Key_Return);
class KeyboardWalk
{
public:
    explicit KeyboardWalk(const UiFixture &ui) : m_ui(ui) {}

    QQuickItem *focused() const;
    // The object names from the item up, nearest first, at most three:
    // "fieldInput/loginEmail/loginCard".
    static QString pathOf(QQuickItem *item);
    QString focusPath() const { return pathOf(focused()); }
    // The first name of the focused item's path: "loginButton".
    QString focusName() const { return focusPath().section(QLatin1Char('/'), 0, 0); }

    // The focus rings drawn in the window, dialogs included.
    QList<QQuickItem *> shownRings() const;
    // Exactly one ring is drawn, and it is this item's, once what the last key moved has
    // settled (a grid scrolling to its tile, a page's delegates made again); says what it found
    // otherwise.
    bool ringShownOn(QQuickItem *item) const;

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // One press of Tab (Shift+Tab with `back`), checked as above.
    bool tab(bool back = false);
    // Tabs until the focused item's path holds `name`, at most `limit` times.
    bool tabTo(const QString &name, int limit = 30);
    // Tabs once for each entry: the path of each stop must start with its entry, e.g.
    // {"fieldInput/loginEmail", "loginButton"}.
    bool walks(const QStringList &expected);
    // The stops of the last tabTo() or walks() (and of tab() since).
    QStringList stops() const { return m_stops; }

private:
    bool onTop(QQuickItem *item) const;

    const UiFixture &m_ui;
    QStringList m_stops;
};
