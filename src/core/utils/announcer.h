#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// What a screen reader is to say of a change the student did not cause by moving the focus: a
// message, the loading overlay coming up, a quality switch, the end of a lesson. The root
// window's announcement region (AnnouncementRegion) says it.
//
// C++:  Announcer::announce(QStringLiteral("Lesson finished"));
// QML:  Announcer.announce("...")
//
// Messages (Alerts.snack) and the loading overlay (MyLoading) are announced by themselves.
class Announcer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Announcer *instance();
    static Announcer *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void announce(const QString &text);

signals:
    void announced(const QString &text);

private:
    explicit Announcer(QObject *parent = nullptr);
};
