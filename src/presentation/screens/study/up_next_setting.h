#pragma once

#include <QObject>
#include <QQmlEngine>

// Whether a lesson that plays to its end offers the next one of its grid: on unless the student
// turned it off, kept in the settings box under "upNext".
class UpNextSetting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool on READ on WRITE setOn NOTIFY onChanged)

public:
    static UpNextSetting *instance();
    static UpNextSetting *create(QQmlEngine *, QJSEngine *);

    bool on() const;
    void setOn(bool on);

signals:
    void onChanged();

private:
    explicit UpNextSetting(QObject *parent = nullptr) : QObject(parent) {}
};
