#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The window's spoken line: draws nothing and says each announcement (Announcer) to the screen
// reader as an alert named by it. Once in the root window:
//   AnnouncementRegion { Accessible.role: Accessible.AlertMessage; Accessible.name: text }
// (the role and the name are set where Qt Quick's accessibility can take them: in QML).
class AnnouncementRegion : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The newest announcement; "" until the first.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit AnnouncementRegion(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }

signals:
    void textChanged();

private:
    void say(const QString &text);

    QString m_text;
};
