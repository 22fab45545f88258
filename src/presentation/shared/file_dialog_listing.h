#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

class QQuickWindow;

// The one place that knows the inside of Qt Quick's own file dialog (Qt 6.4). The dialog takes
// its listing's patterns from the label of the chosen name filter, and matches them
// case-sensitively with no option to do otherwise; a label that reads as words ("Images (png,
// jpg)") has none. So the listing, found by its object name in the dialog's items, is given
// its patterns directly.
class FileDialogListing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Gives the listing of the dialog shown in this window the globs, as a binding in QML would
    // (the listing's own binding to the label's patterns goes). False, and logged, when the
    // window shows no such listing: the dialog then lists every file.
    Q_INVOKABLE static bool restrict(QQuickWindow *window, const QStringList &globs);
};
