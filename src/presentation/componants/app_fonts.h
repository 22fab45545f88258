#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The shipped fonts, registered once: `AppFonts.text` is the family of "bahjiii" (regular and
// bold), `AppFonts.icons` the Material Icons family. Components use these names rather than
// loading the files themselves, so they draw right in any window, the root's or a test's.
class AppFonts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString icons READ icons CONSTANT)

public:
    explicit AppFonts(QObject *parent = nullptr);

    QString text() const { return m_text; }
    QString icons() const { return m_icons; }

private:
    QString m_text;
    QString m_icons;
};
